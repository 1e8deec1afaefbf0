#pragma once

// Where things go on the line scope: the time base and sensitivity, the screen with its
// graticule inside the widget, the mapping between time, level and pixels, the texts of the
// labels and of the read-out, and the small picture that picks the row. Plain values only,
// so painting, pointer handling and the tests share one computation.

#include "LineMeasure.h"
#include "LineSignal.h"

#include <QLocale>
#include <QPointF>
#include <QRect>
#include <QSize>
#include <QString>

#include <span>

namespace linescope {

// The graticule: 10 x 8 divisions, the centre lines ticked 5 times per division.
constexpr int DivisionsX = 10;
constexpr int DivisionsY = 8;
constexpr int TicksPerDivision = 5;

enum class TimeBase {
    WholeLine, // the 64 us line over the 10 divisions: 6.4 us per division
    Us10,
    Us5,
    Us2,
    Us1,
};

double UsPerDivision(TimeBase base);

// What the screen shows: the time base, the time at its left edge, the sensitivity and the
// graticule line that stands for 0 V.
struct ScopeView {
    TimeBase timeBase = TimeBase::WholeLine;
    double startUs = 0;       // ignored for the whole line, which always starts at 0
    double voltsPerDiv = 0.2; // 0.1 or 0.2
    int zeroDivision = 2;     // divisions above the bottom edge, 0 to 8
};

// The left-edge times the horizontal position may take for a time base: the screen's centre
// stays within the line, so at most half a screen of the lines either side shows.
double MinStartUs(TimeBase base);
double MaxStartUs(TimeBase base);
// The time at the left edge as drawn: 0 for the whole line, else the start clamped.
double LeftEdgeUs(const ScopeView &view);

// The scope picture: bezel margins for the labels around the screen, the screen made of
// whole divisions of `division` pixels. Grid line i (0..10 across, 0..8 down) lies on pixel
// column screen.left() + i * division, row screen.top() + i * division; screen is one pixel
// wider and taller than the 10 x 8 divisions so that the last lines are inside it.
struct ScreenLayout {
    QSize size;
    QRect screen;
    int division = 0;
    QRect header;        // the settings line above the screen
    int labelRight = 0;  // level labels end here, left of the screen
    int timeLabelsY = 0; // top of the time labels under the screen
};

ScreenLayout LayOutScreen(QSize size);

// Pixel coordinates of a time and a level (fractional; whole numbers are pixel centres),
// and back.
double TimeToX(const ScreenLayout &layout, const ScopeView &view, double us);
double VoltsToY(const ScreenLayout &layout, const ScopeView &view, double volts);
double XToTime(const ScreenLayout &layout, const ScopeView &view, double x);
double YToVolts(const ScreenLayout &layout, const ScopeView &view, double y);

// Samples per sampling-clock period that give the trace at least one point per pixel
// column (1, 2, 4, 8 or 16); for PAL at least 4, 16 points a subcarrier cycle, so that the
// chrominance draws as a sine and not as the zigzag of its four samples a cycle.
int OversamplingFor(const ScreenLayout &layout, const ScopeView &view, tvsignal::Standard standard);

// Numbers as the labels write them: decimal comma, a true minus, no trailing zeros
// ("6,4", "−0,3", "12").
QString AxisNumber(double value);
// The settings line: "Строка 120   0,2 В/дел   10 мкс/дел" (the whole line: "6,4 мкс/дел").
QString HeaderText(int row, const ScopeView &view);
// The read-out for the pointer at time `us` and level `volts`, and the signal's level at
// that time: "t = 12,35 мкс   U = 0,5123 В   сигнал: 0,7000 В".
QString ReadoutText(double us, double volts, double signalVolts);

// The level of the trace at a time: straight lines between the samples; before the first
// and after the last sample, their levels.
double LevelAt(std::span<const tvsignal::LineSample> samples, double us);

// The measuring cursors: two times (upright lines) and two levels (level lines), shown or
// hidden together.
struct ScopeCursors {
    bool shown = false;
    double timeUs[2] = {20, 40};
    double volts[2] = {0, 0.7};
};

// The four cursor lines, as the pointer grabs them.
enum class CursorLine { None, Time1, Time2, Level1, Level2 };

// The shown cursor line nearest to a point on the screen within `reach` pixels, or None.
CursorLine CursorAt(const ScreenLayout &layout, const ScopeView &view, const ScopeCursors &cursors,
                    QPointF at, double reach = 5);
// Moves a cursor line to the time or level under a point, kept on the screen.
void MoveCursor(const ScreenLayout &layout, const ScopeView &view, ScopeCursors &cursors,
                CursorLine line, QPointF at);
// Brings cursor lines that lie off the screen (after a change of the time base or the
// scale) back to its edges.
void KeepCursorsOnScreen(const ScreenLayout &layout, const ScopeView &view, ScopeCursors &cursors);

// The cursors' read-out in the user's number format (with a true minus), two lines:
// "t1 = 12,35 мкс    t2 = 20,00 мкс    Δt = 7,65 мкс"
// "U1 = 0,0000 В    U2 = 0,7000 В    ΔU = 0,7000 В" (the decimals of filekit/Decimals.h)
QString CursorText(const ScopeCursors &cursors, const QLocale &locale);
// The measurement between the time cursors: "Между t1 и t2: мин. … В    макс. … В    среднее
// … В", and with `envelope` (a signal with chrominance) the lower and upper level of the
// chrominance's envelope.
QString MeasurementText(const tvsignal::LineMeasurement &m, bool envelope, const QLocale &locale);

// The small picture beside the screen: the picture fitted into the widget less 10 pixels
// at the sides (for the row notches) and 4 above and below, keeping its proportions, centred.
QRect PickerPictureRect(QSize widget, QSize picture);
// The row under a point's y (clamped to 0..height-1), and the y of a row's marker line.
int PickerRowAt(QRect pictureRect, int pictureHeight, int y);
int PickerRowY(QRect pictureRect, int pictureHeight, int row);

} // namespace linescope
