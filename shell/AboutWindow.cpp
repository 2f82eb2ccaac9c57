/*
 * A frameless tool window that fades in, stays for ten seconds, fades out, then closes and deletes
 * itself. Its controls are created as named children and found again by name through the accessor
 * methods. One counter, timerCounter_, drives both fades. Event_Open sets it to 255, which is
 * invisible. FadeInTimer counts it down until it is below zero, then starts the one-shot
 * AboutTimer. AboutTimer starts FadeOutTimer, which counts back up past 255 and closes the window.
 * A click or Escape during the hold goes straight to the fade-out.
 */
#include "AboutWindow.h"

#include "AboutWindowMetalPicture.h"
#include "App.h"

#include "platform/Guard.h"
#include "platform/Label.h"
#include "platform/Localization.h"
#include "platform/ModeTimer.h"
#include "platform/Services.h"
#include "platform/SingleInstance.h"
#include "platform/TextSize.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

using platform::ModeTimer;

namespace {

// The change in transparency on each 50 ms tick.
constexpr int kFadeStep = 10;

struct LabelDesign {
    const char* name;
    QRect place;
    int textSize;
    bool bold;
    bool underline;
    QColor color;
};

platform::Label* makeLabel(QWidget* window, const LabelDesign& design)
{
    auto* label = new platform::Label(window);
    label->setObjectName(QLatin1String(design.name));
    platform::setTextSize(label, design.textSize);
    QFont font = label->font();
    font.setBold(design.bold);
    font.setUnderline(design.underline);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, design.color);
    label->setPalette(palette);
    label->setAlignment(Qt::AlignCenter);
    label->setGeometry(design.place);
    return label;
}

ModeTimer* makeTimer(QWidget* window, const char* name, int period, ModeTimer::Mode mode)
{
    auto* timer = new ModeTimer(window);
    timer->setObjectName(QLatin1String(name));
    timer->setPeriod(period);
    timer->setMode(mode);
    return timer;
}

} // namespace

AboutWindow* AboutWindow::instance()
{
    // make() builds the window, and opened() runs while the window is already held, so an
    // instance() call from the open handlers gets this window and not a second one. The name is
    // set first, then the placement, each in its own runGuarded call.
    return platform::SingleInstance<AboutWindow>::instance([] { return new AboutWindow(); }, [](AboutWindow* window) {
        platform::runGuarded([window] { window->NameLabel_Open(window->NameLabel()); });
        platform::runGuarded([window] { window->Event_Open(); });
    });
}

AboutWindow::AboutWindow()
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint)
{
    Layout();
    CreateControls();
}

AboutWindow::~AboutWindow() = default;

void AboutWindow::Layout()
{
    backdrop_ = AboutWindowMetalPicture();
    setObjectName(QStringLiteral("AboutWindow"));
    // The window is deleted after close(), and the QPointer in SingleInstance then becomes null.
    setAttribute(Qt::WA_DeleteOnClose);
    // 300 by 100 pixels: the three labels, each 280 wide at x 10 and 20 high at y 10, 40 and 70,
    // leave 10-pixel margins.
    setFixedSize(300, 100);
    setWindowTitle(QString());
}

void AboutWindow::CreateControls()
{
    // The name label's text is set only when the window opens, by NameLabel_Open.
    makeLabel(this, {"NameLabel", QRect(10, 10, 280, 20), 12, true, false, Qt::black});
    platform::Label* developed = makeLabel(this, {"DevelopedLabel", QRect(10, 40, 280, 20), 12, false, false, Qt::black});
    developed->setText(DevelopedLabelText());
    platform::Label* url = makeLabel(this, {"URLLabel", QRect(10, 70, 280, 20), 10, false, true, Qt::blue});
    url->setText(platform::services().websiteAddress);

    platform::connectGuarded(url, &platform::Label::mouseEnter, this, [this, url] { URLLabel_MouseEnter(url); });
    platform::connectGuarded(url, &platform::Label::mouseExit, this, [this, url] { URLLabel_MouseExit(url); });
    url->setMouseDownHandler([this, url](int x, int y) { return URLLabel_MouseDown(url, x, y); });

    // Only the fade-in starts running at once. The hold and the fade-out start Off and are
    // switched on in turn by the timer actions.
    ModeTimer* fadeIn = makeTimer(this, "FadeInTimer", 50, ModeTimer::Mode::Multiple);
    ModeTimer* hold = makeTimer(this, "AboutTimer", 10000, ModeTimer::Mode::Off);
    ModeTimer* fadeOut = makeTimer(this, "FadeOutTimer", 50, ModeTimer::Mode::Off);
    platform::connectGuarded(fadeIn, &ModeTimer::action, this, [this, fadeIn] { FadeInTimer_Action(fadeIn); });
    platform::connectGuarded(hold, &ModeTimer::action, this, [this, hold] { AboutTimer_Action(hold); });
    platform::connectGuarded(fadeOut, &ModeTimer::action, this, [this, fadeOut] { FadeOutTimer_Action(fadeOut); });
}

QString AboutWindow::DevelopedLabelText()
{
    return platform::localizedString("AboutWindow.DevelopedLabelText", QStringLiteral("Developed by \"Quenlith Software\""));
}

platform::Label* AboutWindow::NameLabel() const
{
    // Looked up by object name on each call. When the child is missing the result is null, which
    // the checkNotNil callers turn into NilObjectException.
    return findChild<platform::Label*>(QStringLiteral("NameLabel"));
}

platform::Label* AboutWindow::DevelopedLabel() const
{
    return findChild<platform::Label*>(QStringLiteral("DevelopedLabel"));
}

platform::Label* AboutWindow::URLLabel() const
{
    return findChild<platform::Label*>(QStringLiteral("URLLabel"));
}

ModeTimer* AboutWindow::FadeInTimer() const
{
    return findChild<ModeTimer*>(QStringLiteral("FadeInTimer"));
}

ModeTimer* AboutWindow::AboutTimer() const
{
    return findChild<ModeTimer*>(QStringLiteral("AboutTimer"));
}

ModeTimer* AboutWindow::FadeOutTimer() const
{
    return findChild<ModeTimer*>(QStringLiteral("FadeOutTimer"));
}

void AboutWindow::NameLabel_Open(platform::Label* label)
{
    const App* app = platform::checkNotNil(App::instance());
    // For an application named "App" with version 2.5, the label reads "App 2.5".
    platform::checkNotNil(label)->setText(app->applicationName() + QLatin1Char(' ') + QString::number(app->majorVersion())
                                          + QLatin1Char('.') + QString::number(app->minorVersion()));
}

void AboutWindow::URLLabel_MouseEnter(platform::Label* label)
{
    platform::checkNotNil(label)->setCursor(Qt::PointingHandCursor);
}

void AboutWindow::URLLabel_MouseExit(platform::Label* label)
{
    platform::checkNotNil(label)->setCursor(Qt::ArrowCursor);
}

bool AboutWindow::URLLabel_MouseDown(platform::Label*, int, int)
{
    // The address comes from the setting, whatever the label shows.
    showWebsitePage();
    return true;
}

void AboutWindow::FadeInTimer_Action(ModeTimer* timer)
{
    // From 255 the values set are 255, 245, and so on down to 5. The next tick finds -5 and moves
    // on to the hold.
    if (timerCounter_ >= 0) {
        setTransparency(timerCounter_);
        timerCounter_ -= kFadeStep;
        return;
    }
    platform::checkNotNil(timer)->setMode(ModeTimer::Mode::Off);
    // Reset to 0 so that the fade-out starts fully opaque from this same counter.
    timerCounter_ = 0;
    platform::checkNotNil(AboutTimer())->setMode(ModeTimer::Mode::Single);
}

void AboutWindow::AboutTimer_Action(ModeTimer*)
{
    platform::checkNotNil(FadeOutTimer())->setMode(ModeTimer::Mode::Multiple);
}

void AboutWindow::FadeOutTimer_Action(ModeTimer* timer)
{
    // From 0 the values set are 0, 10, and so on up to 250. The tick that finds 260 closes the
    // window, which deletes it.
    if (timerCounter_ <= 255) {
        setTransparency(timerCounter_);
        timerCounter_ += kFadeStep;
        return;
    }
    platform::checkNotNil(timer)->setMode(ModeTimer::Mode::Off);
    close();
}

void AboutWindow::Event_Open()
{
    // Centred on the first screen's whole size, not its available area. Raises NilObjectException
    // when there is no screen.
    const QSize screen = platform::services().firstScreenSize();
    move(centredOrigin(screen, size()));
    // 255 means invisible, so the window starts hidden. The first fade-in tick sets the same value
    // again.
    timerCounter_ = 255;
    setTransparency(timerCounter_);
}

bool AboutWindow::Event_MouseDown(int, int)
{
    endHoldEarly();
    return true;
}

void AboutWindow::endHoldEarly()
{
    ModeTimer* hold = platform::checkNotNil(AboutTimer());
    // During the fade-in the hold is still Off, so a click or Escape then changes nothing.
    if (hold->mode() == ModeTimer::Mode::Single) {
        hold->setMode(ModeTimer::Mode::Off);
        platform::checkNotNil(FadeOutTimer())->setMode(ModeTimer::Mode::Multiple);
    }
}

// For a 1920 by 1080 screen this gives (1920 - 300) / 2 = 810 and (1080 - 100) / 2 = 490.
QPoint AboutWindow::centredOrigin(QSize screen, QSize window)
{
    // C++ integer division truncates toward zero, as the placement wants.
    return QPoint((screen.width() - window.width()) / 2, (screen.height() - window.height()) / 2);
}

void AboutWindow::setTransparency(int value)
{
    // Goes through services(), so a test double can take the place of the real window opacity.
    platform::services().setWindowTransparency(this, value);
}

void AboutWindow::paintEvent(QPaintEvent*)
{
    // With no backdrop image the window keeps its own background.
    if (backdrop_.isNull())
        return;
    QPainter painter(this);
    painter.drawImage(0, 0, backdrop_);
}

void AboutWindow::mousePressEvent(QMouseEvent* event)
{
    bool handled = false;
    const QPoint at = event->position().toPoint();
    platform::runGuarded([&] { handled = Event_MouseDown(at.x(), at.y()); });
    // Accepted only when Event_MouseDown returned true.
    event->setAccepted(handled);
}

void AboutWindow::keyPressEvent(QKeyEvent* event)
{
    // Only a bare Escape ends the hold. Any other key, and Escape with a modifier, goes to
    // QWidget's handling.
    if (event->key() != Qt::Key_Escape || event->modifiers() != Qt::NoModifier) {
        QWidget::keyPressEvent(event);
        return;
    }
    platform::runGuarded([this] { endHoldEarly(); });
    event->accept();
}

void AboutWindow::closeEvent(QCloseEvent* event)
{
    // The base handler runs first, and isAccepted() is checked after it, so a close that ends up
    // ignored keeps the window held.
    QWidget::closeEvent(event);
    // Closed is gone: the next About builds a new window, even before this
    // one has been deleted.
    if (event->isAccepted())
        platform::SingleInstance<AboutWindow>::forget(this);
}
