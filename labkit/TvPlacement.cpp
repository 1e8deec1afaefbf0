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

QRect LayoutOf(const TvScreenInfo &screen)
{
    return screen.Layout.isEmpty() ? screen.Device : screen.Layout;
}

// Whether the screen could show the TV picture: not the main window's screen,
// and none that shows part of it too (a mirror of the monitor, or a screen
// laid over it), where the borderless picture would hide the main window.
bool CanBeTv(const TvPlacementInput &input, int i)
{
    const int count = int(input.Screens.size());
    if (i < 0 || i >= count || i == input.MainScreen)
        return false;
    if (input.MainScreen < 0 || input.MainScreen >= count)
        return true;
    return !LayoutOf(input.Screens[std::size_t(i)])
                .intersects(LayoutOf(input.Screens[std::size_t(input.MainScreen)]));
}

int FoundTv(const TvPlacementInput &input)
{
    const int count = int(input.Screens.size());
    std::vector<QRect> layout;
    for (const TvScreenInfo &screen : input.Screens)
        layout.push_back(LayoutOf(screen));
    const int right = ScreenRightOf(layout, input.Primary);
    if (CanBeTv(input, right))
        return right;
    int largest = -1;
    for (int i = 0; i < count; ++i) {
        if (i == input.Primary || !CanBeTv(input, i))
            continue;
        if (largest < 0 || Area(input.Screens[std::size_t(i)].Device) >
                               Area(input.Screens[std::size_t(largest)].Device))
            largest = i;
    }
    return largest;
}

} // namespace

namespace {

// The parts of `room` that keep clear of `keep`: all of it when they do not
// meet, else the strips left, right, above and below it.
std::vector<QRect> PartsClearOf(const QRect &room, const QRect &keep)
{
    if (!room.intersects(keep))
        return {room};
    std::vector<QRect> parts;
    const auto add = [&parts](const QRect &part) {
        if (part.isValid())
            parts.push_back(part);
    };
    add(QRect(QPoint(room.left(), room.top()), QPoint(keep.left() - 1, room.bottom())));
    add(QRect(QPoint(keep.right() + 1, room.top()), QPoint(room.right(), room.bottom())));
    add(QRect(QPoint(room.left(), room.top()), QPoint(room.right(), keep.top() - 1)));
    add(QRect(QPoint(room.left(), keep.bottom() + 1), QPoint(room.right(), room.bottom())));
    return parts;
}

} // namespace

QRect TvWindowOnMonitor(const TvScreenInfo &primary, QSize windowSize,
                        const std::vector<QRect> &keepInSight)
{
    const QRect area = primary.Available.isEmpty() ? primary.Device : primary.Available;
    const double s = primary.Scale > 0 ? primary.Scale : 1;
    const QMargins frame(int(WindowFrame.left() * s), int(WindowFrame.top() * s),
                         int(WindowFrame.right() * s), int(WindowFrame.bottom() * s));
    const QRect room = area.marginsRemoved(frame);
    // The client rectangles whose frame stays off every part kept in sight.
    std::vector<QRect> parts{room};
    for (const QRect &keep : keepInSight) {
        const QRect grown =
            keep.adjusted(-frame.right(), -frame.bottom(), frame.left(), frame.top());
        std::vector<QRect> next;
        for (const QRect &part : parts) {
            for (const QRect &clear : PartsClearOf(part, grown))
                next.push_back(clear);
        }
        parts = std::move(next);
    }
    const auto shown = [windowSize](const QRect &part) {
        return QSize(std::max(1, std::min(windowSize.width(), part.width())),
                     std::max(1, std::min(windowSize.height(), part.height())));
    };
    // The part that shows most of the picture; of equal ones, the rightmost,
    // then the highest, as the window goes top right. Where nothing is clear
    // (a main window on a tiny screen), the window takes the room as before.
    QRect best;
    for (const QRect &part : parts) {
        if (best.isNull()) {
            best = part;
            continue;
        }
        const long long a = Area(QRect(QPoint(), shown(part)));
        const long long b = Area(QRect(QPoint(), shown(best)));
        if (a > b || (a == b && (part.right() > best.right() ||
                                 (part.right() == best.right() && part.top() < best.top()))))
            best = part;
    }
    if (best.isNull())
        best = room;
    const QSize size = shown(best);
    return QRect(QPoint(best.right() + 1 - size.width(), best.top()), size);
}

TvPlace PlaceTv(const TvPlacementInput &input)
{
    const int count = int(input.Screens.size());
    if (input.Primary < 0 || input.Primary >= count)
        return {};
    int tv = -1;
    if (input.Chosen != TvInWindowChoice()) {
        for (int i = 0; i < count && !input.Chosen.isEmpty(); ++i) {
            if (input.Screens[std::size_t(i)].Name == input.Chosen && CanBeTv(input, i))
                tv = i;
        }
        if (tv < 0)
            tv = FoundTv(input);
    }
    if (tv >= 0)
        return {tv, input.Screens[std::size_t(tv)].Device};
    return {-1, TvWindowOnMonitor(input.Screens[std::size_t(input.Primary)], input.WindowSize,
                                  input.KeepInSight)};
}

std::optional<QRect> MainWindowBack(const QRect &mainWindow, const QRect &tv,
                                    const QRect &monitorArea)
{
    if (tv.isEmpty() || monitorArea.isEmpty() || !mainWindow.intersects(tv) ||
        monitorArea.intersects(tv))
        return std::nullopt;
    return monitorArea;
}
