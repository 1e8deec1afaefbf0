#include "TvPlacement.h"

#include "DevicePixels.h"

#include <QMargins>

#include <algorithm>

QString TvInWindowChoice() { return QStringLiteral("в окне"); }

namespace {

// What a window manager's frame takes around the client area, in logical
// pixels: a border on three sides and the title bar on top.
constexpr QMargins WindowFrame(8, 32, 8, 8);

long long Area(const QRect &r) { return (long long)r.width() * r.height(); }

int FoundTv(const TvPlacementInput &input)
{
    const int count = int(input.Screens.size());
    std::vector<QRect> layout;
    for (const TvScreenInfo &screen : input.Screens)
        layout.push_back(screen.Layout.isEmpty() ? screen.Device : screen.Layout);
    const int right = ScreenRightOf(layout, input.Primary);
    if (right >= 0 && right != input.MainScreen)
        return right;
    int largest = -1;
    for (int i = 0; i < count; ++i) {
        if (i == input.Primary || i == input.MainScreen)
            continue;
        if (largest < 0 || Area(input.Screens[std::size_t(i)].Device) >
                               Area(input.Screens[std::size_t(largest)].Device))
            largest = i;
    }
    return largest;
}

} // namespace

QRect TvWindowOnMonitor(const TvScreenInfo &primary, QSize windowSize)
{
    const QRect area = primary.Available.isEmpty() ? primary.Device : primary.Available;
    const double s = primary.Scale > 0 ? primary.Scale : 1;
    const QMargins frame(int(WindowFrame.left() * s), int(WindowFrame.top() * s),
                         int(WindowFrame.right() * s), int(WindowFrame.bottom() * s));
    const QRect room = area.marginsRemoved(frame);
    const QSize size(std::max(1, std::min(windowSize.width(), room.width())),
                     std::max(1, std::min(windowSize.height(), room.height())));
    return QRect(QPoint(room.right() + 1 - size.width(), room.top()), size);
}

TvPlace PlaceTv(const TvPlacementInput &input)
{
    const int count = int(input.Screens.size());
    if (input.Primary < 0 || input.Primary >= count)
        return {};
    int tv = -1;
    if (input.Chosen != TvInWindowChoice()) {
        for (int i = 0; i < count && !input.Chosen.isEmpty(); ++i) {
            if (input.Screens[std::size_t(i)].Name == input.Chosen && i != input.MainScreen)
                tv = i;
        }
        if (tv < 0)
            tv = FoundTv(input);
    }
    if (tv >= 0)
        return {tv, input.Screens[std::size_t(tv)].Device};
    return {-1, TvWindowOnMonitor(input.Screens[std::size_t(input.Primary)], input.WindowSize)};
}
