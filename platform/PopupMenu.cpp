/*
 * Wraps QComboBox so that only user changes and setListIndex raise change(). addRow blocks signals
 * and puts back the previous current index.
 */
#include "PopupMenu.h"

#include <QSignalBlocker>

namespace platform {

PopupMenu::PopupMenu(QWidget* parent) : QComboBox(parent)
{
    connect(this, &QComboBox::currentIndexChanged, this, &PopupMenu::change);
}

void PopupMenu::addRow(const QString& text)
{
    const QSignalBlocker blocker(this);
    // Saved before addItem, so the first row added still leaves the index at -1.
    const int selected = currentIndex();
    addItem(text);
    // QComboBox selects the first row added by itself; keep the selection as it was.
    setCurrentIndex(selected);
}

QString PopupMenu::rowTag(int row) const
{
    return row >= 0 && row < count() ? itemData(row).toString() : QString();
}

void PopupMenu::setRowTag(int row, const QString& tag)
{
    if (row >= 0 && row < count())
        setItemData(row, tag);
}

void PopupMenu::setListIndex(int row)
{
    {
        const QSignalBlocker blocker(this);
        // Blocked so currentIndexChanged cannot raise change() a second time. A row out of range
        // becomes -1, which clears the selection, and change() is raised below even when the index
        // did not move.
        setCurrentIndex(row >= 0 && row < count() ? row : -1);
    }
    emit change();
}

} // namespace platform
