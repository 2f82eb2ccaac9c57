#include "QtDesktop.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QMessageBox>
#include <QUrl>
#include <QWidget>

namespace platform {

void QtDesktop::showMessage(const QString& text)
{
    // Owned by the main window, or by nothing before there is one: the active
    // window may be one that deletes itself while the box is open.
    QMessageBox box(mainWindow());
    box.setWindowTitle(QCoreApplication::applicationName());
    // Shown exactly as given: a message may carry text from outside.
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
}

void QtDesktop::beep()
{
    QApplication::beep();
}

void QtDesktop::openAddress(const QString& address)
{
    QDesktopServices::openUrl(QUrl::fromUserInput(address));
}

void QtDesktop::bringToFront()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && !window->isMinimized()) {
            window->raise();
            window->activateWindow();
        }
    }
}

void QtDesktop::setClipboardText(const QString& text)
{
    QApplication::clipboard()->setText(text);
}

} // namespace platform
