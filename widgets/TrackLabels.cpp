#include "TrackLabels.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// value / factor to the nearest whole number, a half going to the even
// neighbour, whatever the floating-point rounding mode happens to be.
std::int64_t divideRounded(int value, int factor)
{
    const double q = double(value) / double(factor);
    const double below = std::floor(q);
    const double rest = q - below;
    if (rest > 0.5 || (rest == 0.5 && std::fmod(below, 2.0) != 0.0))
        return std::int64_t(below) + 1;
    return std::int64_t(below);
}

} // namespace

QString TrackLabelText(int value, int factor, TLabelsFactorOperation operation, const QString &text)
{
    // The bar never holds a factor of 0; should one come here, it scales nothing.
    if (factor == 0)
        factor = 1;
    std::int64_t n;
    if (operation == foMul)
        n = std::int32_t(std::uint32_t(value) * std::uint32_t(factor)); // wraps as 32 bits do
    else
        n = divideRounded(value, factor);
    return QString::number(n) + text;
}

std::vector<TTrackLabel> LayoutTrackLabels(const TTrackLabelsInput &in)
{
    std::vector<TTrackLabel> labels;
    const std::int64_t interval = std::max(in.Interval, 1);
    const std::int64_t frequency = std::max(in.Frequency, 1);
    // Along the track a label's extent is its width, or its height on a vertical bar.
    const auto &extentOf = in.Vertical ? in.TextHeight : in.TextWidth;
    auto place = [&](const QString &text, int along) {
        labels.push_back(in.Vertical ? TTrackLabel{text, in.LeftTop, along}
                                     : TTrackLabel{text, along, in.LeftTop});
    };

    // The first multiple of the interval above Min, then every further one below Max.
    std::int64_t v = std::int64_t(in.Min) + 1;
    const std::int64_t off = v % interval;
    if (off > 0)
        v += interval - off;
    else if (off < 0)
        v -= off;
    for (; v < in.Max; v += interval) {
        // Labels are written under ticks; a value between two ticks has none.
        const std::int64_t fromMin = v - in.Min;
        if (fromMin % frequency != 0)
            continue;
        const int tick = in.TickPos ? in.TickPos(int(fromMin / frequency - 1)) : -1;
        if (tick < 0)
            continue;
        const QString text = TrackLabelText(int(v), in.Factor, in.Operation, in.Text);
        place(text, tick - extentOf(text) / 2);
    }

    if (in.FirstLast) {
        // The end labels sit under the thumb's centre at either end of the
        // channel, kept inside the control.
        const int halfThumb = in.Vertical ? in.Thumb.Height() / 2 : in.Thumb.Width() / 2;
        const int extent = in.Vertical ? in.Height : in.Width;

        const QString first = TrackLabelText(in.Min, in.Factor, in.Operation, in.Text);
        place(first, std::max(in.Channel.Left + halfThumb - extentOf(first) / 2, 1));

        const QString last = TrackLabelText(in.Max, in.Factor, in.Operation, in.Text);
        const int lastExtent = extentOf(last);
        int at = in.Channel.Right - halfThumb - lastExtent / 2;
        if (at + lastExtent >= extent)
            at = extent - lastExtent - 1;
        place(last, at);
    }
    return labels;
}
