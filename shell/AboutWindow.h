#pragma once

#include <QImage>
#include <QPoint>
#include <QSize>
#include <QWidget>

#include <cstdint>

namespace platform {
class Label;
class ModeTimer;
} // namespace platform

// The borderless About box: name and version, who made it and the maker's web
// address, over a backdrop picture. It fades in, holds ten seconds, fades out
// and closes itself; a click or Escape during the hold starts the fade-out at
// once.
class AboutWindow : public QWidget {
    Q_OBJECT

public:
    // The one About window; built (hidden, centred, invisible) when there is
    // none. After it has closed, the next call builds a new one. Held in
    // platform::SingleInstance<AboutWindow>.
    static AboutWindow* instance();

    ~AboutWindow() override;

    platform::Label* NameLabel() const;
    platform::Label* DevelopedLabel() const;
    platform::Label* URLLabel() const;
    platform::ModeTimer* FadeInTimer() const;
    platform::ModeTimer* AboutTimer() const;
    platform::ModeTimer* FadeOutTimer() const;

    void NameLabel_Open(platform::Label* label);
    void URLLabel_MouseEnter(platform::Label* label);
    void URLLabel_MouseExit(platform::Label* label);
    bool URLLabel_MouseDown(platform::Label* label, int x, int y);
    void FadeInTimer_Action(platform::ModeTimer* timer);
    void AboutTimer_Action(platform::ModeTimer* timer);
    void FadeOutTimer_Action(platform::ModeTimer* timer);

    void Event_Open();
    bool Event_MouseDown(int x, int y);

    // The picture drawn behind the labels; null when there is none.
    const QImage& backdrop() const { return backdrop_; }

    // The top-left corner that centres a window of `window` size on a screen
    // of `screen` size; halves are truncated toward zero, so a screen smaller
    // than the window can give a negative corner.
    static QPoint centredOrigin(QSize screen, QSize window);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    AboutWindow();
    void Layout();
    void CreateControls();
    static QString DevelopedLabelText();
    void setTransparency(int value);
    // Starts the fade-out now if the hold is pending; anything else goes on.
    void endHoldEarly();

    QImage backdrop_;
    // The transparency the fades apply next: 0 opaque .. 255 invisible.
    int32_t timerCounter_ = 0;
};
