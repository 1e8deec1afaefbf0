#pragma once

#include "DisplayModes.h"

#include <QObject>
#include <QString>

#include <memory>
#include <optional>

// What the pages show of the TV's output: the refresh rate of the mode it
// runs (0 when not known), and the 50 Hz mode it could be switched to.
struct TvOutputState {
    double Hz = 0;
    std::optional<DisplayMode> FiftyHz;
};

// The TV's output switched to its 50 Hz mode at the user's word, and put back
// to the mode it ran when the program ends: when its main window closes, and
// when a signal asks it to end (SIGTERM, SIGINT, SIGHUP), through the event
// loop before the program goes. While no mode is switched those signals end
// the program as they always did.
class TvModeSwitch
{
public:
    // `modes` null: this session cannot switch modes (Wayland, no RandR).
    explicit TvModeSwitch(std::unique_ptr<DisplayModes> modes);
    ~TvModeSwitch();
    TvModeSwitch(const TvModeSwitch &) = delete;
    TvModeSwitch &operator=(const TvModeSwitch &) = delete;

    // The output of the screen (empty: no TV screen): its rate and the 50 Hz
    // mode it could be switched to (FiftyHzMode).
    TvOutputState StateOf(const QString &screen) const;
    // Switches the screen's output to that mode; throws Exception when there
    // is none or the window system refuses.
    void SwitchToFiftyHz(const QString &screen);
    // Puts the switched outputs back to their modes.
    void Restore();

private:
    void arm();
    void disarm();
    std::unique_ptr<DisplayModes> modes_;
    bool armed_ = false;
    QMetaObject::Connection atQuit_;
};
