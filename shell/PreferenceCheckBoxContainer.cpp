/*
 * Binds one check box to a bool that lives outside the widget. The constructor sizes the
 * container, builds a box that fills it, connects the box's toggles to storeValue, and only then
 * shows the current value. The box is found again by its object name rather than kept as a
 * pointer, so box() returns nullptr if the child is renamed or removed.
 */
#include "PreferenceCheckBoxContainer.h"

#include "platform/EdgeLocks.h"
#include "platform/Guard.h"
#include "platform/TextSize.h"

#include <QCheckBox>

PreferenceCheckBoxContainer::PreferenceCheckBoxContainer(QWidget* parent, const char* containerName,
                                                         const char* boxName, const QString& caption,
                                                         QSize designSize, bool& value)
    : QWidget(parent)
    , boxName_(QLatin1String(boxName))
    , value_(value)
{
    setObjectName(QLatin1String(containerName));
    resize(designSize);

    auto* checkBox = new QCheckBox(this);
    checkBox->setObjectName(boxName_);
    platform::setTextSize(checkBox, 12);
    checkBox->setText(caption);
    checkBox->setChecked(false);
    platform::placeWithLocks(checkBox, QRect(QPoint(0, 0), designSize), designSize,
                             {.left = true, .top = true, .right = true, .bottom = true});
    // Showing the value from code stores back the same value, so opening
    // never changes a preference.
    platform::connectGuarded(checkBox, &QCheckBox::toggled, this, [this, checkBox](bool) { storeValue(checkBox); });
    platform::runGuarded([this] { showValue(box()); });
}

QCheckBox* PreferenceCheckBoxContainer::box() const
{
    return findChild<QCheckBox*>(boxName_);
}

void PreferenceCheckBoxContainer::showValue(QCheckBox* box) const
{
    platform::checkNotNil(box)->setChecked(value_);
}

void PreferenceCheckBoxContainer::storeValue(QCheckBox* box) const
{
    value_ = platform::checkNotNil(box)->isChecked();
}
