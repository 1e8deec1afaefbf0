/*
 * Turns a widget size and the scope settings into screen geometry, converts between pixels and
 * microseconds or volts, and formats the texts, keeping no state between calls. The layout is
 * worked out first, and the conversions combine it with the view. Finding, moving and clamping the
 * cursors go through those same conversions, so a line is grabbed where the mapping puts it. The
 * small picture's fitting and its row mapping stand apart from the view and need just the sizes.
 */
#include "ScopeLayout.h"

#include "Decimals.h"

#include <algorithm>
#include <cmath>

namespace linescope {

namespace {

// Bezel around the screen: level labels on the left, the settings line above, the time
// labels below.
constexpr int MarginLeft = 58;
// Also holds the time unit, which is painted from 14 pixels right of the screen.
constexpr int MarginRight = 40;
constexpr int MarginTop = 28;
constexpr int MarginBottom = 26;
// Keeps the division above zero, since the conversions back from pixels divide by it. At this
// floor the screen is 41 x 33 pixels and may reach past a very small widget.
constexpr int MinDivision = 4;
constexpr int PickerMarginX = 10;
constexpr int PickerMarginY = 4;

const QString Minus = QStringLiteral("\u2212");

} // namespace

double UsPerDivision(TimeBase base)
{
    switch (base) {
    case TimeBase::WholeLine:
        return tvsignal::LineUs / DivisionsX;
    case TimeBase::Us10:
        return 10;
    case TimeBase::Us5:
        return 5;
    case TimeBase::Us2:
        return 2;
    case TimeBase::Us1:
        return 1;
    }
    // Reached just for a value outside the enumerators, which then counts as the whole line.
    return tvsignal::LineUs / DivisionsX;
}

double MinStartUs(TimeBase base)
{
    if (base == TimeBase::WholeLine)
        return 0;
    // Half a screen before the line's start: at 10 us per division the screen spans 100 us, so the
    // limit is -50 and the line's start then lies at the centre.
    return -UsPerDivision(base) * DivisionsX / 2;
}

double MaxStartUs(TimeBase base)
{
    if (base == TimeBase::WholeLine)
        return 0;
    // The centre may go as far as the line's end: at 10 us per division 64 - 50 = 14, at 1 us per
    // division 64 - 5 = 59.
    return tvsignal::LineUs - UsPerDivision(base) * DivisionsX / 2;
}

double LeftEdgeUs(const ScopeView &view)
{
    // Both limits are 0 for the whole line, so any stored start gives 0 there. Code that needs the
    // drawn edge must ask here, as startUs itself may lie out of range.
    return std::clamp(view.startUs, MinStartUs(view.timeBase), MaxStartUs(view.timeBase));
}

ScreenLayout LayOutScreen(QSize size)
{
    ScreenLayout l;
    l.size = size;
    const int freeW = size.width() - MarginLeft - MarginRight;
    const int freeH = size.height() - MarginTop - MarginBottom;
    // The tighter direction decides, so divisions stay square. One pixel is taken off first for
    // the closing grid line. A 600 x 400 widget leaves 502 x 346, giving min(50, 43) = 43 and a
    // screen of 431 x 345 at (93, 28).
    l.division =
        std::max(MinDivision, std::min((freeW - 1) / DivisionsX, (freeH - 1) / DivisionsY));
    const int w = DivisionsX * l.division + 1;
    const int h = DivisionsY * l.division + 1;
    const int left = MarginLeft + std::max(0, (freeW - w) / 2);
    const int top = MarginTop + std::max(0, (freeH - h) / 2);
    l.screen = QRect(left, top, w, h);
    // These offsets clear what is painted around the screen: the header ends above the frame drawn
    // 3 pixels out, the level labels stop left of the 0 V arrow, and the time labels start below
    // the frame.
    l.header = QRect(left, top - 22, w, 18);
    l.labelRight = left - 7;
    l.timeLabelsY = top + h + 4;
    return l;
}

double TimeToX(const ScreenLayout &layout, const ScopeView &view, double us)
{
    // With the screen at 93 and 43-pixel divisions, 32 us on the whole line gives 93 + 32 / 6.4 *
    // 43 = 308. Times off the screen are not clamped; they give coordinates outside it.
    return layout.screen.left() +
           (us - LeftEdgeUs(view)) / UsPerDivision(view.timeBase) * layout.division;
}

double VoltsToY(const ScreenLayout &layout, const ScopeView &view, double volts)
{
    // zeroDivision counts up from the bottom while y grows downwards, hence the subtraction. With
    // top 28, 43-pixel divisions, zero at 2 and 0.2 V per division, 0 V lies at 286 and 0.7 V at
    // 135.5.
    const double zeroY = layout.screen.top() + (DivisionsY - view.zeroDivision) * layout.division;
    return zeroY - volts / view.voltsPerDiv * layout.division;
}

double XToTime(const ScreenLayout &layout, const ScopeView &view, double x)
{
    // Needs a layout from LayOutScreen: a default one has division 0.
    return LeftEdgeUs(view) +
           (x - layout.screen.left()) / layout.division * UsPerDivision(view.timeBase);
}

double YToVolts(const ScreenLayout &layout, const ScopeView &view, double y)
{
    const double zeroY = layout.screen.top() + (DivisionsY - view.zeroDivision) * layout.division;
    return (zeroY - y) / layout.division * view.voltsPerDiv;
}

int OversamplingFor(const ScreenLayout &layout, const ScopeView &view, tvsignal::Standard standard)
{
    const double pixelsPerUs = layout.division / UsPerDivision(view.timeBase);
    int factor = standard == tvsignal::Standard::Pal ? 4 : 1;
    // Compares samples with pixels per microsecond and doubles until there is a sample for each
    // pixel. The stop at 16 takes precedence, so a very wide screen on a fast time base may get
    // fewer.
    while (factor < 16 && factor * tvsignal::SampleRateMHz < pixelsPerUs)
        factor *= 2;
    return factor;
}

QString AxisNumber(double value)
{
    // Three decimals at most, trailing zeros and a lone zero's sign dropped.
    double rounded = std::round(value * 1000) / 1000;
    if (rounded == 0)
        rounded = 0;
    QString text = QString::number(std::fabs(rounded), 'f', 3);
    // The three decimals guarantee a point that stops this loop, so zeros of the whole part
    // survive: 10 goes "10.000", "10.", "10".
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    text.replace(QLatin1Char('.'), QLatin1Char(','));
    // The sign is taken after rounding, so -0.0004 reads "0" and not a negative zero.
    return rounded < 0 ? Minus + text : text;
}

namespace {

// A fixed number of decimals, with a decimal comma and a true minus.
QString Fixed(double value, int decimals)
{
    // QString::number writes a point whatever the user's locale, which the replacement at the end
    // relies on.
    QString text = QString::number(value, 'f', decimals);
    if (text.startsWith(QLatin1Char('-'))) {
        // "-0,000" is a zero.
        bool allZero = true;
        for (QChar c : text.mid(1))
            allZero = allZero && (c == QLatin1Char('0') || c == QLatin1Char('.'));
        text = allZero ? text.mid(1) : Minus + text.mid(1);
    }
    return text.replace(QLatin1Char('.'), QLatin1Char(','));
}

} // namespace

QString HeaderText(int row, const ScopeView &view)
{
    return QStringLiteral("Строка %1    %2 В/дел    %3 мкс/дел")
        .arg(row)
        .arg(AxisNumber(view.voltsPerDiv), AxisNumber(UsPerDivision(view.timeBase)));
}

QString ReadoutText(double us, double volts, double signalVolts)
{
    return QStringLiteral("t = %1 мкс    U = %2 В    сигнал: %3 В")
        .arg(Fixed(us, workbook::MicrosecondsDecimals), Fixed(volts, workbook::VoltsDecimals),
             Fixed(signalVolts, workbook::VoltsDecimals));
}

// Expects samples in ascending time, as the binary search needs; an empty span reads as 0 V.
double LevelAt(std::span<const tvsignal::LineSample> samples, double us)
{
    if (samples.empty())
        return 0;
    if (us <= samples.front().timeUs)
        return samples.front().volts;
    if (us >= samples.back().timeUs)
        return samples.back().volts;
    // Finds the first sample later than us. The returns above leave us strictly inside the range,
    // so there is a sample on both sides. Between 0 V at 10 us and 0.4 V at 11 us, 10.25 us gives
    // 0.1 V.
    const auto after =
        std::upper_bound(samples.begin(), samples.end(), us,
                         [](double t, const tvsignal::LineSample &s) { return t < s.timeUs; });
    const auto before = after - 1;
    const double span = after->timeUs - before->timeUs;
    if (span <= 0)
        return before->volts;
    return before->volts + (after->volts - before->volts) * (us - before->timeUs) / span;
}

CursorLine CursorAt(const ScreenLayout &layout, const ScopeView &view, const ScopeCursors &cursors,
                    QPointF at, double reach)
{
    // The screen is widened by reach so that cursors lying on its very edge can be grabbed from
    // just outside.
    if (!cursors.shown ||
        !QRectF(layout.screen).adjusted(-reach, -reach, reach, reach).contains(at))
        return CursorLine::None;
    CursorLine best = CursorLine::None;
    double nearest = reach;
    const auto consider = [&](CursorLine line, double distance) {
        // Starting from reach makes it the limit, and "<=" lets a later candidate win a tie. Where
        // both time cursors coincide, Time1 is therefore the one grabbed.
        if (distance <= nearest) {
            nearest = distance;
            best = line;
        }
    };
    // Level lines first: on a tie at a crossing the time line, tried last, wins.
    consider(CursorLine::Level2, std::abs(VoltsToY(layout, view, cursors.volts[1]) - at.y()));
    consider(CursorLine::Level1, std::abs(VoltsToY(layout, view, cursors.volts[0]) - at.y()));
    consider(CursorLine::Time2, std::abs(TimeToX(layout, view, cursors.timeUs[1]) - at.x()));
    consider(CursorLine::Time1, std::abs(TimeToX(layout, view, cursors.timeUs[0]) - at.x()));
    return best;
}

namespace {

// The times and levels at the screen's edges.
struct ScreenSpan {
    double leftUs, rightUs, bottomVolts, topVolts;
};

// The right and bottom edges are taken at the last grid lines. For the whole line with zero at 2
// and 0.2 V per division the span is 0 to 64 us and -0.4 to 1.2 V.
ScreenSpan SpanOf(const ScreenLayout &layout, const ScopeView &view)
{
    const QRect &s = layout.screen;
    return {XToTime(layout, view, s.left()),
            XToTime(layout, view, s.left() + DivisionsX * layout.division),
            YToVolts(layout, view, s.top() + DivisionsY * layout.division),
            YToVolts(layout, view, s.top())};
}

} // namespace

// Changes the one coordinate that belongs to the line. The two cursors of a pair may pass each
// other; nothing sorts them, so their difference can turn negative.
void MoveCursor(const ScreenLayout &layout, const ScopeView &view, ScopeCursors &cursors,
                CursorLine line, QPointF at)
{
    const ScreenSpan span = SpanOf(layout, view);
    const double us = std::clamp(XToTime(layout, view, at.x()), span.leftUs, span.rightUs);
    const double volts =
        std::clamp(YToVolts(layout, view, at.y()), span.bottomVolts, span.topVolts);
    switch (line) {
    case CursorLine::Time1:
        cursors.timeUs[0] = us;
        break;
    case CursorLine::Time2:
        cursors.timeUs[1] = us;
        break;
    case CursorLine::Level1:
        cursors.volts[0] = volts;
        break;
    case CursorLine::Level2:
        cursors.volts[1] = volts;
        break;
    case CursorLine::None:
        break;
    }
}

// The old positions are overwritten and do not return with a wider view. Going from the whole line
// to 1 us per division at start 0 puts cursors at 20 and 40 us both on 10.
void KeepCursorsOnScreen(const ScreenLayout &layout, const ScopeView &view, ScopeCursors &cursors)
{
    const ScreenSpan span = SpanOf(layout, view);
    for (double &us : cursors.timeUs)
        us = std::clamp(us, span.leftUs, span.rightUs);
    for (double &volts : cursors.volts)
        volts = std::clamp(volts, span.bottomVolts, span.topVolts);
}

namespace {

QString Number(const QLocale &locale, double value, int decimals)
{
    // The locale's digits and separator; the sign a true minus, as the axis labels write it.
    const double rounded = std::round(value * std::pow(10, decimals)) / std::pow(10, decimals);
    QString text = locale.toString(std::fabs(rounded), 'f', decimals);
    return rounded < 0 ? Minus + text : text;
}

} // namespace

QString CursorText(const ScopeCursors &c, const QLocale &locale)
{
    const QString gap = QStringLiteral("    ");
    const auto us = [&](double v) { return Number(locale, v, workbook::MicrosecondsDecimals); };
    const auto volts = [&](double v) { return Number(locale, v, workbook::VoltsDecimals); };
    // The differences come from the unrounded values, so they can disagree with the printed ones
    // in the last digit: 1.004 and 2.006 at two decimals show 1,00 and 2,01 but a difference of
    // 1,00.
    return QStringLiteral("t1 = %1 мкс").arg(us(c.timeUs[0])) + gap +
           QStringLiteral("t2 = %1 мкс").arg(us(c.timeUs[1])) + gap +
           QStringLiteral("Δt = %1 мкс").arg(us(c.timeUs[1] - c.timeUs[0])) + QLatin1Char('\n') +
           QStringLiteral("U1 = %1 В").arg(volts(c.volts[0])) + gap +
           QStringLiteral("U2 = %1 В").arg(volts(c.volts[1])) + gap +
           QStringLiteral("ΔU = %1 В").arg(volts(c.volts[1] - c.volts[0]));
}

QString MeasurementText(const tvsignal::LineMeasurement &m, bool envelope, const QLocale &locale)
{
    const QString gap = QStringLiteral("    ");
    const auto volts = [&](double v) { return Number(locale, v, workbook::VoltsDecimals); };
    QString text = QStringLiteral("Между t1 и t2: мин. %1 В").arg(volts(m.minVolts)) + gap +
                   QStringLiteral("макс. %1 В").arg(volts(m.maxVolts)) + gap +
                   QStringLiteral("среднее %1 В").arg(volts(m.meanVolts));
    if (envelope)
        text += QLatin1Char('\n') +
                QStringLiteral("Огибающая: нижний уровень %1 В").arg(volts(m.lowerVolts)) + gap +
                QStringLiteral("верхний уровень %1 В").arg(volts(m.upperVolts));
    return text;
}

QRect PickerPictureRect(QSize widget, QSize picture)
{
    // Room for the row notches at the sides and a little air above and below.
    const QRect room(PickerMarginX, PickerMarginY, std::max(1, widget.width() - 2 * PickerMarginX),
                     std::max(1, widget.height() - 2 * PickerMarginY));
    if (picture.isEmpty())
        return room;
    // A 200 x 108 widget leaves room for 180 x 100, so a 720 x 576 picture becomes 125 x 100 at
    // (37, 4). The minimum of 1 below keeps extremely long or flat pictures from vanishing.
    const QSize fitted = picture.scaled(room.size(), Qt::KeepAspectRatio);
    const QSize size(std::max(1, fitted.width()), std::max(1, fitted.height()));
    return QRect(QPoint(room.left() + (room.width() - size.width()) / 2,
                        room.top() + (room.height() - size.height()) / 2),
                 size);
}

int PickerRowAt(QRect pictureRect, int pictureHeight, int y)
{
    if (pictureHeight <= 0 || pictureRect.height() <= 0)
        return 0;
    // Multiplying before dividing, in double, keeps the fraction. With 576 rows shown on 100
    // pixels from top 4, y 54 gives row 288 and y 55 row 293, so the pointer cannot reach the rows
    // between.
    const int row =
        int(std::floor(double(y - pictureRect.top()) * pictureHeight / pictureRect.height()));
    return std::clamp(row, 0, pictureHeight - 1);
}

int PickerRowY(QRect pictureRect, int pictureHeight, int row)
{
    if (pictureHeight <= 0)
        return pictureRect.top();
    // The half aims at the middle of the row's band: row 288 of 576 on 100 pixels from top 4 gives
    // 54, which PickerRowAt maps back to 288. The row is not clamped here.
    return pictureRect.top() + int((row + 0.5) * pictureRect.height() / pictureHeight);
}

} // namespace linescope
