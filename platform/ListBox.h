#pragma once

#include <QTreeWidget>

namespace platform {

// A list of text rows under a column heading. change() is raised only when
// the user changes the selection, never when rows are added or removed.
class ListBox : public QTreeWidget {
    Q_OBJECT

public:
    explicit ListBox(QWidget* parent = nullptr);

    void setHeading(int column, const QString& text);
    QString heading(int column) const;
    void addRow(const QString& text);
    void deleteAllRows();
    int listCount() const { return topLevelItemCount(); }
    // The row's text in `column`; empty for a cell that does not exist.
    QString cell(int row, int column) const;
    // The selected row, -1 when none.
    int listIndex() const;
    void setListIndex(int row);

signals:
    void change();

protected:
    // With no row selected, the first Down or Home selects row 0: the focus
    // alone makes row 0 current without selecting it, and Down would skip it.
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace platform
