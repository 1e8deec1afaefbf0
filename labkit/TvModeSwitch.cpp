#include "TvModeSwitch.h"

#include "SysUtils.h"
#include "TerminationSignals.h"
#include "TvChoiceSettings.h"
#include "TvRefresh.h"

#include <QCoreApplication>
#include <QScreen>

#include <algorithm>

TvModeSwitch::TvModeSwitch(std::unique_ptr<DisplayModes> modes) : modes_(std::move(modes))
{
    // A mode set with another tool (xrandr, the desktop's settings) changes
    // the rates the pages tell as much as a switch of ours does.
    if (modes_)
        WatchOutputChanges(this, [this] { emit ModeChanged(); });
}

// Whoever follows the rates may be going too: the modes are put back unannounced.
TvModeSwitch::~TvModeSwitch() { putBack(); }

TvOutputState TvModeSwitch::StateOf(const QString &screen) const
{
    if (!modes_ || screen.isEmpty())
        return {};
    const OutputModes modes = modes_->ModesOf(screen);
    return {modes.Current.Hz, FiftyHzMode(modes)};
}

double TvModeSwitch::RateOf(const QScreen *screen) const
{
    if (!screen)
        return 0;
    const double hz = modes_ ? modes_->ModesOf(screen->name()).Current.Hz : 0;
    return hz > 0 ? hz : screen->refreshRate();
}

void TvModeSwitch::SwitchToFiftyHz(const QString &screen)
{
    const TvOutputState state = StateOf(screen);
    if (IsFiftyHz(state.Hz)) {
        // Switched already, by another tool: the pages only learn it.
        emit ModeChanged();
        return;
    }
    const std::optional<DisplayMode> mode = state.FiftyHz;
    if (!mode)
        throw Exception(QStringLiteral("Режима 50 Гц для ТВ нет"));
    // The mode to go back to is known before the switch: kept first.
    const bool first = !modes_->Switched();
    if (first)
        SaveSwitchedMode({screen, modes_->ModesOf(screen).Current, *mode});
    try {
        modes_->Switch(screen, *mode);
    } catch (...) {
        if (first)
            ForgetSwitchedMode();
        throw;
    }
    arm();
    emit ModeChanged();
}

void TvModeSwitch::Restore()
{
    if (putBack())
        emit ModeChanged();
}

bool TvModeSwitch::putBack()
{
    disarm();
    if (!modes_ || !modes_->Switched())
        return false;
    modes_->Restore();
    ForgetSwitchedMode();
    return true;
}

bool TvModeSwitch::PutBackLeftMode()
{
    const std::optional<SwitchedTvMode> left = SavedSwitchedMode();
    if (!left || !modes_)
        return false;
    const OutputModes output = modes_->ModesOf(left->Screen);
    const bool offered = std::find(output.Offered.begin(), output.Offered.end(), left->Before) !=
                         output.Offered.end();
    if (!(output.Current == left->Switched) || !offered) {
        // Changed since, or another server, or the TV gone: nothing of ours.
        ForgetSwitchedMode();
        return false;
    }
    try {
        modes_->SwitchBack(left->Screen, left->Before);
    } catch (const Exception &) {
        // Kept: the next start tries again.
        return false;
    }
    ForgetSwitchedMode();
    emit ModeChanged();
    return true;
}

void TvModeSwitch::arm()
{
    if (armed_)
        return;
    armed_ = true;
    // The program ends through the event loop, or a signal's work runs there:
    // either way the TV gets its mode back before the program goes.
    atQuit_ = QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit,
                               [this] { Restore(); });
    OnTerminationSignal([this] { Restore(); });
}

void TvModeSwitch::disarm()
{
    if (!armed_)
        return;
    armed_ = false;
    QObject::disconnect(atQuit_);
    ForgetTerminationSignals();
}
