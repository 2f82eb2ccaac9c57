#pragma once

#include <QTreeWidget>

#include <functional>

namespace platform {

// A list of text rows under a column heading. change() is raised when the
// user changes the selection, and when the user chooses the selected row
// again (a click on it, Return, Enter or Space), never when rows are added or
// removed.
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
    // With no row selected, the first Down, Up, Home or PageUp selects row 0:
    // the focus alone makes row 0 current without selecting it, and Down
    // would skip it while Up and PageUp would stay on it.
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    // Runs `handle`, the view's own answer to a press, then raises change()
    // when the press was on the selected row and left the selection as it was.
    void pressWithMouse(QMouseEvent* event, const std::function<void()>& handle);
    bool pressing_ = false;

    // Set by every change of the selection: a choice that changed it has
    // already raised change().
    bool selectionChanged_ = false;
};

} // namespace platform
