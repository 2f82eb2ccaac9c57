/*
 * Implements ListBox as a one-column QTreeWidget with flat rows. Row additions and removals run
 * under QSignalBlocker, so they raise no change(). Selection changes reach change() through
 * itemSelectionChanged, which also sets selectionChanged_. The key and mouse handlers clear that
 * flag and let the view act, then raise change() themselves only when the user chose the selected
 * row again without moving the selection, so each choice raises it once.
 */
#include "ListBox.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QSignalBlocker>

namespace platform {

ListBox::ListBox(QWidget* parent) : QTreeWidget(parent)
{
    setColumnCount(1);
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    header()->setSectionsMovable(false);
    header()->setSectionsClickable(false);
    header()->setStretchLastSection(true);
    connect(this, &QTreeWidget::itemSelectionChanged, this, [this] {
        selectionChanged_ = true;
        emit change();
    });
}

void ListBox::setHeading(int column, const QString& text)
{
    if (column >= 0 && column < columnCount())
        headerItem()->setText(column, text);
}

QString ListBox::heading(int column) const
{
    return headerItem()->text(column);
}

void ListBox::addRow(const QString& text)
{
    // Blocking keeps the view's selection signal from firing while the row is added.
    const QSignalBlocker blocker(this);
    addTopLevelItem(new QTreeWidgetItem(QStringList{text}));
}

void ListBox::deleteAllRows()
{
    const QSignalBlocker blocker(this);
    // clear() also drops the selected row; the blocker keeps that from counting as a user change.
    clear();
}

QString ListBox::cell(int row, int column) const
{
    const QTreeWidgetItem* item = topLevelItem(row);
    return item ? item->text(column) : QString();
}

int ListBox::listIndex() const
{
    const QList<QTreeWidgetItem*> selected = selectedItems();
    // Under single selection at most one item is selected, so the first one is the row.
    return selected.isEmpty() ? -1 : indexOfTopLevelItem(selected.first());
}

void ListBox::setListIndex(int row)
{
    QTreeWidgetItem* item = topLevelItem(row);
    // Not blocked: when this changes the selection, itemSelectionChanged still raises change(). A
    // row out of range, such as -1, clears the selection.
    if (item)
        setCurrentItem(item);
    else
        clearSelection();
}

void ListBox::keyPressEvent(QKeyEvent* event)
{
    // Keypad arrows carry KeypadModifier; masking it lets them count as plain keys.
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    const int key = event->key();
    if (plain && (key == Qt::Key_Down || key == Qt::Key_Up || key == Qt::Key_Home || key == Qt::Key_PageUp)
        && listIndex() < 0 && listCount() > 0) {
        setListIndex(0);
        scrollToItem(topLevelItem(0));
        event->accept();
        return;
    }
    const bool choosing = plain && (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space);
    // Cleared right before the view handles the key, so afterwards it tells whether this key moved
    // the selection.
    selectionChanged_ = false;
    QTreeWidget::keyPressEvent(event);
    if (choosing && listIndex() >= 0) {
        // Return and Enter would go on to the window, which has nothing for them.
        event->accept();
        // Example: row 2 is selected and Space leaves it so; the flag stays false and change() is
        // raised here once. If the key moved the selection, the slot has already raised it.
        if (!selectionChanged_)
            emit change();
    }
}

void ListBox::mousePressEvent(QMouseEvent* event)
{
    pressWithMouse(event, [this, event] { QTreeWidget::mousePressEvent(event); });
}

void ListBox::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Qt hands a widget the double click in place of the press that made it,
    // and a quick second click on the chosen row chooses it again all the same.
    pressWithMouse(event, [this, event] { QTreeWidget::mouseDoubleClickEvent(event); });
}

void ListBox::pressWithMouse(QMouseEvent* event, const std::function<void()>& handle)
{
    // The view's double click may pass its event on to mousePressEvent: the
    // outer press alone decides.
    if (pressing_) {
        handle();
        return;
    }
    // Read before handle() runs, because the press may change which row is selected. Only a plain
    // left-button press counts as choosing the row again.
    const QTreeWidgetItem* item = itemAt(event->position().toPoint());
    const bool onSelectedRow =
        event->button() == Qt::LeftButton && event->modifiers() == Qt::NoModifier && item && item->isSelected();
    selectionChanged_ = false;
    // Marks the press as running, so a nested call coming from the view's double-click handling
    // only passes the event through.
    pressing_ = true;
    handle();
    pressing_ = false;
    if (onSelectedRow && !selectionChanged_)
        emit change();
}

} // namespace platform
