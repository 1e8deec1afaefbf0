#pragma once

#include "SysUtils.h"
#include "Types.h"

#include <QSlider>

class QStyleOptionSlider;

enum TTrackBarOrientation { trHorizontal, trVertical };
enum TTickMark { tmBottomRight, tmTopLeft, tmBoth };
enum TTickStyle { tsNone, tsAuto, tsManual };

// The form library's track bar: a slider over Min..Max with tick marks.
//
// The bar draws its channel, thumb and ticks in a band along its top edge (the
// left edge when vertical), BandThickness pixels deep (or the whole control
// when it is thinner), and leaves the rest of the control free for whatever a
// descendant writes under the ticks.
// Painting, hit testing and the geometry queries all use that one band.
//
// OnChange is raised at once, as a plain call, whenever code gives Position a
// new value (also when a new Min or Max clamps it), so its exception reaches
// the code that set the value. While the user works the bar it is raised
// through the application's dispatcher at every scroll step, also one that
// leaves the value as it was (the end of a drag, the release of a key).
//
// A press of the mouse ends, unreported, when something else takes the mouse:
// an error box from the bar's own handler, a window that becomes modal or
// active, the bar hidden. The auto-repeat of a press on the channel stops with
// it, so one click makes at most one step past the box.
class TTrackBar : public QSlider
{
    Q_OBJECT
public:
    explicit TTrackBar(QWidget *parent = nullptr);

    int Min() const { return minimum(); }
    int Max() const { return maximum(); }
    int Position() const { return value(); }
    // A new Min above Max, or a new Max below Min, is ignored; Position is
    // clamped into the range.
    void SetMin(int value);
    void SetMax(int value);
    void SetPosition(int value);

    // A tick every Frequency values from Min (a value below 1 is taken as 1).
    int Frequency() const { return frequency_; }
    void SetFrequency(int value);
    // The step of a click on the channel or of Page Up/Down.
    int PageSize() const { return pageStep(); }
    void SetPageSize(int value);
    // The step of an arrow key.
    int LineSize() const { return singleStep(); }
    void SetLineSize(int value);
    TTickMark TickMarks() const { return tickMarks_; }
    void SetTickMarks(TTickMark value);
    // tsAuto: a tick every Frequency values; tsManual: the two end ticks only.
    TTickStyle TickStyle() const { return tickStyle_; }
    void SetTickStyle(TTickStyle value);
    // A vertical bar has Min at the top; turning the bar swaps its width and height.
    TTrackBarOrientation Orientation() const { return orientation_; }
    void SetOrientation(TTrackBarOrientation value);

    // The selection range, shown as a highlighted stretch of the channel
    // while the bar is told to show it (SetSelRangeShown).
    int SelStart() const { return selStart_; }
    int SelEnd() const { return selEnd_; }
    void SetSelStart(int value);
    void SetSelEnd(int value);

    // The channel the thumb runs in; for a vertical bar given as if the bar
    // were horizontal, so Left and Right are always the two ends of the track.
    TRect ChannelRect() const;
    // The thumb at the current position.
    TRect ThumbRect() const;
    // Pixel position (x, or y when vertical) of an inner tick, the ticks
    // between the two ends counted from 0: the tick of Min + (index + 1) *
    // Frequency. -1 for an index with no such tick.
    int TicPos(int index) const;
    // The number of ticks drawn, the two end ticks included.
    int NumTics() const;
    // Depth of the band along the top (left) edge that holds channel, thumb and ticks.
    static constexpr int BandThickness = 30;

    TNotifyEvent OnChange;

protected:
    void initStyleOption(QStyleOptionSlider *option) const override;
    bool event(QEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void paintEvent(QPaintEvent *e) override;

    void SetSelRangeShown(bool on);

private:
    void applyTicks();
    // Sets the slider from code: Qt's own signals stay silent, and OnChange is
    // raised here, as a plain call, when the position moved.
    template <class F> void setFromCode(F &&change);
    int valuePixel(const QStyleOptionSlider &opt, int value) const;
    // Ends a press of the mouse whose release the bar will not see: no more
    // repeated steps, a drag stops where it is, and the end goes unreported.
    void abandonPress();

    int frequency_ = 1;
    TTickMark tickMarks_ = tmBottomRight;
    TTickStyle tickStyle_ = tsAuto;
    TTrackBarOrientation orientation_ = trHorizontal;
    int selStart_ = 0;
    int selEnd_ = 0;
    bool selRangeShown_ = false;

    // Scroll steps the slider took during the event being handled.
    int scrollSteps_ = 0;
    // A mouse press or a key press that moved (or grabbed) the thumb, so its
    // release ends a scroll and is reported too.
    bool mouseTracking_ = false;
    bool keyTracking_ = false;
};
