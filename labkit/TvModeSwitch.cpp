#include "TvModeSwitch.h"

#include "SysUtils.h"
#include "TerminationSignals.h"
#include "TvRefresh.h"

#include <QCoreApplication>
#include <QScreen>

TvModeSwitch::TvModeSwitch(std::unique_ptr<DisplayModes> modes) : modes_(std::move(modes)) {}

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
    const std::optional<DisplayMode> mode = StateOf(screen).FiftyHz;
    if (!mode)
        throw Exception(QStringLiteral("Режима 50 Гц для ТВ нет"));
    modes_->Switch(screen, *mode);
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
