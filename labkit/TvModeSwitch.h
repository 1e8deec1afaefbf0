#pragma once

#include "DisplayModes.h"

#include <QObject>
#include <QString>

#include <memory>
#include <optional>

class QScreen;

// What the pages show of the TV's output: the refresh rate of the mode it
// runs (0 when not known), and the 50 Hz mode it could be switched to.
struct TvOutputState {
    double Hz = 0;
    std::optional<DisplayMode> FiftyHz;
};

// The screens' outputs as the window system runs them: the one place that
// tells a screen's refresh rate. The TV's output is switched to its 50 Hz
// mode at the user's word, and put back to the mode it ran when the program
// ends: when its main window closes, and when a signal asks it to end
// (SIGTERM, SIGINT, SIGHUP), through the event loop before the program goes.
// While no mode is switched those signals end the program as they always did.
// A switch is kept in the lab's settings until its mode is back; a lab
// killed meanwhile puts it back at its next start (PutBackLeftMode).
class TvModeSwitch : public QObject
{
    Q_OBJECT
public:
    // `modes` null: this session cannot switch modes (Wayland, no RandR).
    explicit TvModeSwitch(std::unique_ptr<DisplayModes> modes);
    ~TvModeSwitch();
    TvModeSwitch(const TvModeSwitch &) = delete;
    TvModeSwitch &operator=(const TvModeSwitch &) = delete;

    // The output of the screen (empty: no TV screen): its rate and the 50 Hz
    // mode it could be switched to (FiftyHzMode).
    TvOutputState StateOf(const QString &screen) const;
    // The screen's refresh rate in hertz: that of the mode its output runs
    // now, which a switch changes at once (the toolkit may learn of it late,
    // or never), else the toolkit's rate of the screen; 0 when neither is
    // known or there is no screen.
    double RateOf(const QScreen *screen) const;
    // Switches the screen's output to its 50 Hz mode (nothing to do, only
    // ModeChanged, when it runs at 50 Hz already); throws Exception when
    // there is none or the window system refuses.
    void SwitchToFiftyHz(const QString &screen);
    // Puts the switched outputs back to their modes.
    void Restore();
    // At start: puts back the mode a switch made by a lab that was killed
    // left on the TV's output, when the output still runs the mode it was
    // switched to (another mode since is the user's, and stays). True when
    // a mode was put back.
    bool PutBackLeftMode();

signals:
    // An output was switched to another mode or put back, here or by another
    // program (as the window system tells): its rate may have changed.
    void ModeChanged();

private:
    bool putBack();
    void arm();
    void disarm();
    std::unique_ptr<DisplayModes> modes_;
    bool armed_ = false;
    QMetaObject::Connection atQuit_;
};
