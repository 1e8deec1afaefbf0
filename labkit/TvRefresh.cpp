/*
 * Chooses a 50 Hz mode for an output, words the line about the refresh rate, and reports changes
 * of that rate. The mode choice and the note share IsFiftyHz, so a mode picked as 50 Hz is also
 * described as 50 Hz. Both work on plain values; only WatchRefreshRate deals with windows and
 * screens, and it leaves reading the new rate to its callback.
 */
#include "TvRefresh.h"

#include "Application.h"

#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <cmath>
#include <memory>
#include <tuple>

// Both limits are excluded: 49.51 passes, 49.5 and 50.5 do not.
bool IsFiftyHz(double hz) { return std::abs(hz - 50.0) < 0.5; }

std::optional<DisplayMode> FiftyHzMode(const OutputModes &modes)
{
    const DisplayMode &current = modes.Current;
    // With Id 0 there is no known size or scan type to match the offered modes against.
    if (current.Id == 0 || IsFiftyHz(current.Hz))
        return std::nullopt;
    constexpr unsigned scan = ModeInterlace | ModeDoubleScan;
    // Tuples compare from left to right and false sorts before true, so nearness to 50 Hz decides
    // only between modes with equal flag results. From a progressive 60 Hz mode, a progressive
    // 49.9 Hz beats an interlaced 50 Hz.
    const auto rank = [&current](const DisplayMode &m) {
        return std::tuple((m.Flags & scan) != (current.Flags & scan), m.Flags != current.Flags,
                          std::abs(m.Hz - 50.0));
    };
    std::optional<DisplayMode> best;
    for (const DisplayMode &m : modes.Offered) {
        if (m.Width != current.Width || m.Height != current.Height || !IsFiftyHz(m.Hz))
            continue;
        // The strict comparison keeps the mode offered first when two rank the same.
        if (!best || rank(m) < rank(*best))
            best = m;
    }
    return best;
}

namespace {

// A rate in hertz as the pages write it: whole when it is (60, not 60,00),
// else to two decimals with a decimal comma (59,94).
QString hertzText(double hz)
{
    const double whole = std::round(hz);
    if (std::abs(hz - whole) < 0.005)
        return QString::number(int(whole));
    QString text = QString::number(hz, 'f', 2);
    // Near-whole rates have already returned, so this trims decimals such as 59.90 to 59.9.
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    return text.replace(QLatin1Char('.'), QLatin1Char(','));
}

} // namespace

namespace {

// Whether frames changed at up to 25 Hz are each held for a whole number of
// refreshes: at a multiple of 25 Hz (50, 75, 100).
bool EvenFrames(double hz)
{
    // The nearest multiple of 25: 75 Hz gives 3 and passes, 59.94 Hz gives 2 and fails, being 9.94
    // Hz away from 50.
    const double fields = std::round(hz / 25.0);
    // Without the lower limit a rate near 0 would pass as zero times 25.
    return fields >= 1 && std::abs(hz - fields * 25.0) < 0.5;
}

} // namespace

RefreshNote TvRefreshNote(double hz, RefreshTopic topic, bool onTv)
{
    const bool known = hz > 0;
    if (!onTv) {
        // Tested before the rate, because this warning holds even when the rate is unknown.
        if (topic == RefreshTopic::Flicker)
            return {QStringLiteral("ТВ не подключён: изображение ТВ показано в окне на мониторе, "
                                   "мерцания 50 и 25 Гц ТВ в нём не наблюдаются"),
                    true};
        if (!known)
            return {};
        if (EvenFrames(hz))
            return {QStringLiteral("ТВ не подключён: изображение ТВ показано в окне на мониторе, "
                                   "монитор работает с частотой %1 Гц")
                        .arg(hertzText(hz)),
                    false};
        return {QStringLiteral("ТВ не подключён: изображение ТВ показано в окне на мониторе, "
                               "монитор работает с частотой %1 Гц: смена кадров с частотой 25 Гц "
                               "на нём неравномерна")
                    .arg(hertzText(hz)),
                true};
    }
    if (!known)
        return {};
    // Either topic is well served at 50 Hz, so this comes before they part. At 100 Hz, motion
    // still gets a plain note while flicker falls through to the warning at the end.
    if (IsFiftyHz(hz))
        return {QStringLiteral("ТВ работает с частотой 50 Гц"), false};
    if (topic == RefreshTopic::Motion) {
        if (EvenFrames(hz))
            return {QStringLiteral("ТВ работает с частотой %1 Гц").arg(hertzText(hz)), false};
        return {QStringLiteral("ТВ работает с частотой %1 Гц: смена кадров с частотой 25 Гц на "
                               "нём неравномерна, переключите ТВ на 50 Гц")
                    .arg(hertzText(hz)),
                true};
    }
    return {QStringLiteral("ТВ работает с частотой %1 Гц: мерцания 50 и 25 Гц на нём не "
                           "наблюдаются, переключите ТВ на 50 Гц")
                .arg(hertzText(hz)),
            true};
}

void WatchRefreshRate(QWidget *window, std::function<void()> changed)
{
    // Asking for the id creates the native window, without which windowHandle() may be null.
    window->winId();
    QWindow *handle = window->windowHandle();
    if (!handle)
        return;
    auto run = [changed] { Application()->Dispatch(changed); };
    // The rate of the screen the window is on now; the connection moves with
    // the window.
    auto rateOfScreen = std::make_shared<QMetaObject::Connection>();
    // The lambda is copied into the screenChanged connection below, so the shared pointer lets
    // both copies replace the same connection. Otherwise the rate of a screen the window has left
    // would still trigger the callback.
    auto follow = [window, rateOfScreen, run](QScreen *screen) {
        QObject::disconnect(*rateOfScreen);
        if (screen)
            *rateOfScreen = QObject::connect(screen, &QScreen::refreshRateChanged, window, run);
    };
    // This only connects: the callback does not run for the starting screen.
    follow(handle->screen());
    QObject::connect(handle, &QWindow::screenChanged, window, [follow, run](QScreen *screen) {
        follow(screen);
        run();
    });
}
