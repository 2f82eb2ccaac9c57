#pragma once

#include <QComboBox>

namespace platform {

// A popup menu of text rows with tags. No row is selected until one is set;
// every setting of the selected row, and every change the user makes, raises
// change() exactly once.
class PopupMenu : public QComboBox {
    Q_OBJECT

public:
    explicit PopupMenu(QWidget* parent = nullptr);

    void addRow(const QString& text);
    int listCount() const { return count(); }
    // The row's tag; empty for a row that does not exist.
    QString rowTag(int row) const;
    void setRowTag(int row, const QString& tag);
    // The selected row, -1 when none.
    int listIndex() const { return currentIndex(); }
    // Selects `row`; a row that does not exist leaves none selected.
    void setListIndex(int row);

signals:
    void change();
};

} // namespace platform
