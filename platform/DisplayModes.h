#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <vector>

// The display modes of the screens' outputs: which modes the output driving a
// screen offers, switching it to one of them, and putting back the modes the
// program found. The window system's side lives in one file (RandrModes.cpp);
// the pages and the tests see only this.

// The flags of a mode that change how the picture is scanned (the X
// server's values).
constexpr unsigned ModeInterlace = 0x10;
constexpr unsigned ModeDoubleScan = 0x20;

// A mode an output offers.
struct DisplayMode {
    // The window system's id of the mode.
    unsigned long Id = 0;
    int Width = 0;
    int Height = 0;
    // Pictures a second: fields for an interlaced mode, frames otherwise.
    double Hz = 0;
    // The scan and sync flags of the mode (interlace, double scan, sync
    // polarities), as the window system gives them.
    unsigned Flags = 0;
    friend bool operator==(const DisplayMode &, const DisplayMode &) = default;
};

// What the output of a screen offers, and the mode it runs now (Id 0 when
// the output is off or not known).
struct OutputModes {
    std::vector<DisplayMode> Offered;
    DisplayMode Current;
};

class DisplayModes
{
public:
    virtual ~DisplayModes() = default;
    // The modes of the output that drives the screen of that name (the name
    // the toolkit gives the screen); nothing offered when no output drives it.
    virtual OutputModes ModesOf(const QString &screen) = 0;
    // Switches the screen's output to one of its modes. The first switch of an
    // output keeps the mode it ran, for Restore. Throws Exception, with the
    // reason in Russian, when the output cannot be switched.
    virtual void Switch(const QString &screen, const DisplayMode &mode) = 0;
    // Switches the screen's output to one of its modes without keeping the
    // one it runs: the mode it ran before a switch that was never put back
    // (the program that made it was killed). Throws as Switch does.
    virtual void SwitchBack(const QString &screen, const DisplayMode &mode) = 0;
    // Puts every switched output back to the mode it ran before; nothing when
    // none was switched, so it may be called again.
    virtual void Restore() = 0;
    // Whether an output has been switched and not yet put back.
    virtual bool Switched() const = 0;
};

// The X server's display modes (RandR); null where the program cannot switch
// modes: under Wayland, without the extension, or built without it.
std::unique_ptr<DisplayModes> SystemDisplayModes();

class QObject;

// Runs `changed` once the window system has said that its outputs changed (a
// mode set, by this program or any other, an output plugged in or out), a
// burst of its events once; for as long as `context` lives. Nothing where
// there are no modes to read (see SystemDisplayModes).
void WatchOutputChanges(QObject *context, std::function<void()> changed);
