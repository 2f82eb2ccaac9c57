#pragma once

class QWidget;

namespace platform {

// Alt with a letter belongs to the menus' access keys: a widget given this
// never takes one as typing, whether or not a menu answers it.
void leaveAltLettersToMenus(QWidget* widget);

} // namespace platform
