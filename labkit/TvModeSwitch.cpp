#include "TvModeSwitch.h"

#include "SysUtils.h"
#include "TerminationSignals.h"
#include "TvRefresh.h"

#include <QCoreApplication>

TvModeSwitch::TvModeSwitch(std::unique_ptr<DisplayModes> modes) : modes_(std::move(modes)) {}

TvModeSwitch::~TvModeSwitch() { Restore(); }

TvOutputState TvModeSwitch::StateOf(const QString &screen) const
{
    if (!modes_ || screen.isEmpty())
        return {};
    const OutputModes modes = modes_->ModesOf(screen);
    return {modes.Current.Hz, FiftyHzMode(modes)};
}

void TvModeSwitch::SwitchToFiftyHz(const QString &screen)
{
    const std::optional<DisplayMode> mode = StateOf(screen).FiftyHz;
    if (!mode)
        throw Exception(QStringLiteral("Режима 50 Гц для ТВ нет"));
    modes_->Switch(screen, *mode);
    arm();
}

void TvModeSwitch::Restore()
{
    disarm();
    if (modes_ && modes_->Switched())
        modes_->Restore();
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
