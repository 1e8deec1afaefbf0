// The slide: when another section opens, the buttons between the two
// sections glide over the old item area, 5 pixels a step. Each step moves
// pixels of the last complete paint instead of laying the items out again,
// and paints only the background and frame of the area that opens; the
// items appear with the one full paint after the slide.

#include "GxOutlookSlide.h"

#include "Gx_outlook.h"
#include "System.h"

#include <QPainter>
#include <QScopedValueRollback>

void WaitTicks(int delay, const std::function<std::uint32_t()> &tick)
{
    const std::uint32_t start = tick();
    while (std::int64_t(std::uint32_t(tick() - start)) <= std::int64_t(delay)) {
    }
}

namespace {

constexpr int Step = 5;

} // namespace

void TGXCustomOutlookBar::SlideWait()
{
    WaitTicks(scrollDelay_, [] { return GetTickCount(); });
}

void TGXCustomOutlookBar::ShowSlideStep()
{
    // The window is drawn at once: no messages are processed until the
    // slide ends.
    repaint();
}

void TGXCustomOutlookBar::DoSlide(int value)
{
    const int slideFrom = selectedButton_;
    const int slideTo = value;
    // Both sections must be on the bar: a hidden open section has no
    // button and no item area for the strip to move from, so it opens
    // without sliding.
    const bool named = slideFrom >= 0 && slideFrom < GetCount() && slideTo >= 0 &&
                       slideTo < GetCount() && sections_[std::size_t(slideFrom)]->Visible() &&
                       sections_[std::size_t(slideTo)]->Visible();
    if (isVisible() && named) {
        // Bring the buffer and the rectangles up to date: the slide moves
        // what the window shows now.
        repaint();
        const QScopedValueRollback sliding(sliding_, true);
        slidePicture_.Assign(buffer_.Image());
        // The picture is in device pixels like the buffer; each step draws
        // on it in the bar's coordinates.
        slidePicture_.Image().setDevicePixelRatio(buffer_.Image().devicePixelRatio());
        TRect &slider = layout_.sliderRect;
        TRect source = slider;
        TRect dest = slider;
        const TRect target = sections_[std::size_t(slideTo)]->headerRect_;
        if (slideTo > slideFrom) {
            // The buttons from slideFrom + 1 to slideTo move up over the old
            // item area.
            source.Bottom = dest.Bottom = target.Bottom;
            const int next = GetNextSection(slideTo);
            const int areaBottom =
                next >= 0 ? sections_[std::size_t(next)]->headerRect_.Top - 1 : ClientHeight();
            while (slider.Bottom >= slider.Top + Step) {
                source.Top += Step;
                dest.Bottom -= Step;
                {
                    // Each step's painter ends before the step is shown.
                    QPainter onPicture(&slidePicture_.Image());
                    TCanvas step(&onPicture, width(), height());
                    step.CopyRect(dest, buffer_, source);
                    slider.Bottom -= Step;
                    PaintSlider(step, slideTo,
                                Rect(slider.Left, dest.Bottom, slider.Right, areaBottom));
                }
                ShowSlideStep();
                SlideWait();
            }
        } else {
            // The buttons from slideTo + 1 to slideFrom move down towards
            // the bottom stack, their lower part falling away behind the
            // fixed bottom edge of the old item area.
            source.Top = dest.Top = target.Bottom + 1;
            const int next = GetNextSection(slideFrom);
            const int limit =
                next >= 0 ? sections_[std::size_t(next)]->headerRect_.Top - 1 : ClientHeight() - 1;
            // The strip stops where the moving buttons stand in the opened
            // bar: all of them, from the one under the target down to
            // slideFrom's, above the limit.
            const int moving =
                sections_[std::size_t(slideFrom)]->headerRect_.Bottom - target.Bottom;
            while (limit - moving - 2 >= dest.Top) {
                source.Bottom -= Step;
                dest.Top += Step;
                {
                    QPainter onPicture(&slidePicture_.Image());
                    TCanvas step(&onPicture, width(), height());
                    step.CopyRect(dest, buffer_, source);
                    PaintSlider(step, slideTo,
                                Rect(slider.Left, target.Bottom + 1, slider.Right, dest.Top - 1));
                }
                ShowSlideStep();
                SlideWait();
            }
        }
    }
    // The picture is needed no more: the next paint draws the open section.
    slidePicture_.Assign(QImage());
    OpenSection(value);
}
