#include "AccessKeys.h"

#include <QKeyEvent>
#include <QWidget>

namespace platform {

namespace {

// Drops a key press that carries Alt (without Ctrl, which AltGr can bring)
// and a text: Qt's text widgets would otherwise insert the letter or search
// their rows for it.
class AltLetterFilter : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            const Qt::KeyboardModifiers mods = key->modifiers();
            if ((mods & Qt::AltModifier) && !(mods & Qt::ControlModifier) && !key->text().isEmpty())
                return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void leaveAltLettersToMenus(QWidget* widget)
{
    widget->installEventFilter(new AltLetterFilter(widget));
}

} // namespace platform
