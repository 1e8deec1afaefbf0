#include "TrackBar.h"

#include "Application.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionSlider>

#include <algorithm>
#include <cstdint>

namespace {

TRect toTRect(const QRect &r) { return Rect(r.left(), r.top(), r.right() + 1, r.bottom() + 1); }

} // namespace

TTrackBar::TTrackBar(QWidget *parent) : QSlider(Qt::Horizontal, parent)
{
    setRange(0, 10);
    setValue(0);
    setSingleStep(1);
    setPageStep(2);
    // Clicking the bar takes the keyboard, as the native bar does.
    setFocusPolicy(Qt::StrongFocus);
    applyTicks();
    resize(150, 45);

    // Every step the slider takes for the user is one scroll notification;
    // event() reports them once the step has been applied.
    connect(this, &QAbstractSlider::actionTriggered, this, [this](int action) {
        if (action != SliderNoAction)
            ++scrollSteps_;
    });
}

template <class F> void TTrackBar::setFromCode(F &&change)
{
    const int before = value();
    {
        const QSignalBlocker quiet(this);
        change();
    }
    if (value() != before)
        Fire(OnChange, this);
}

void TTrackBar::SetMin(int value)
{
    if (value == minimum() || value > maximum())
        return;
    setFromCode([&] {
        setMinimum(value);
        applyTicks();
    });
}

void TTrackBar::SetMax(int value)
{
    if (value == maximum() || value < minimum())
        return;
    setFromCode([&] {
        setMaximum(value);
        applyTicks();
    });
}

void TTrackBar::SetPosition(int value)
{
    setFromCode([&] { setValue(value); });
}

void TTrackBar::SetFrequency(int value)
{
    value = std::max(value, 1);
    if (value == frequency_)
        return;
    frequency_ = value;
    applyTicks();
}

void TTrackBar::SetPageSize(int value) { setPageStep(value); }

void TTrackBar::SetLineSize(int value) { setSingleStep(value); }

void TTrackBar::SetTickMarks(TTickMark value)
{
    if (value == tickMarks_)
        return;
    tickMarks_ = value;
    applyTicks();
}

void TTrackBar::SetTickStyle(TTickStyle value)
{
    if (value == tickStyle_)
        return;
    tickStyle_ = value;
    applyTicks();
}

void TTrackBar::SetOrientation(TTrackBarOrientation value)
{
    if (value == orientation_)
        return;
    orientation_ = value;
    setOrientation(value == trVertical ? Qt::Vertical : Qt::Horizontal);
    // A vertical bar counts from the top down.
    setInvertedAppearance(value == trVertical);
    resize(height(), width());
}

void TTrackBar::SetSelStart(int value)
{
    if (value == selStart_)
        return;
    selStart_ = value;
    if (selRangeShown_)
        update();
}

void TTrackBar::SetSelEnd(int value)
{
    if (value == selEnd_)
        return;
    selEnd_ = value;
    if (selRangeShown_)
        update();
}

void TTrackBar::SetSelRangeShown(bool on)
{
    if (on == selRangeShown_)
        return;
    selRangeShown_ = on;
    update();
}

void TTrackBar::applyTicks()
{
    if (tickStyle_ == tsNone) {
        setTickPosition(NoTicks);
        return;
    }
    switch (tickMarks_) {
    case tmBottomRight:
        setTickPosition(TicksBelow);
        break;
    case tmTopLeft:
        setTickPosition(TicksAbove);
        break;
    case tmBoth:
        setTickPosition(TicksBothSides);
        break;
    }
    // Manual ticks: only the two ends, as no tick of our own is ever added.
    setTickInterval(tickStyle_ == tsAuto ? frequency_ : std::max(maximum() - minimum(), 1));
}

void TTrackBar::initStyleOption(QStyleOptionSlider *option) const
{
    QSlider::initStyleOption(option);
    if (orientation_ == trHorizontal)
        option->rect.setHeight(std::min(height(), BandThickness));
    else
        option->rect.setWidth(std::min(width(), BandThickness));
}

int TTrackBar::valuePixel(const QStyleOptionSlider &opt, int value) const
{
    // Where the style puts the tick of a value: the centre of a thumb of the
    // style's length standing at that value.
    const int length = style()->pixelMetric(QStyle::PM_SliderLength, &opt, this);
    const int available = style()->pixelMetric(QStyle::PM_SliderSpaceAvailable, &opt, this);
    const int origin = orientation_ == trHorizontal ? opt.rect.x() : opt.rect.y();
    return origin +
           QStyle::sliderPositionFromValue(opt.minimum, opt.maximum, value, available,
                                           opt.upsideDown) +
           length / 2;
}

TRect TTrackBar::ChannelRect() const
{
    QStyleOptionSlider opt;
    initStyleOption(&opt);
    const QRect groove =
        style()->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderGroove, this);
    if (orientation_ == trHorizontal)
        return toTRect(groove);
    return Rect(groove.top(), groove.left(), groove.bottom() + 1, groove.right() + 1);
}

TRect TTrackBar::ThumbRect() const
{
    QStyleOptionSlider opt;
    initStyleOption(&opt);
    return toTRect(style()->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderHandle, this));
}

int TTrackBar::TicPos(int index) const
{
    if (tickStyle_ != tsAuto || index < 0)
        return -1;
    const std::int64_t v = std::int64_t(minimum()) + (std::int64_t(index) + 1) * frequency_;
    if (v >= maximum())
        return -1;
    QStyleOptionSlider opt;
    initStyleOption(&opt);
    return valuePixel(opt, int(v));
}

int TTrackBar::NumTics() const
{
    if (tickStyle_ == tsNone)
        return 0;
    const std::int64_t range = std::int64_t(maximum()) - minimum();
    if (range == 0)
        return 1;
    if (tickStyle_ == tsManual)
        return 2;
    // The ticks strictly between the ends, then the two end ticks.
    const std::int64_t inner = (range + frequency_ - 1) / frequency_ - 1;
    return int(inner + 2);
}

void TTrackBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QStyleOptionSlider opt;
    initStyleOption(&opt);
    QStyle::SubControls parts = QStyle::SC_SliderGroove | QStyle::SC_SliderHandle;
    if (tickPosition() != NoTicks)
        parts |= QStyle::SC_SliderTickmarks;

    // The channel first, so the selection lies on it and under the thumb.
    opt.subControls = QStyle::SC_SliderGroove;
    style()->drawComplexControl(QStyle::CC_Slider, &opt, &painter, this);

    const int selFrom = std::clamp(selStart_, minimum(), maximum());
    const int selTo = std::clamp(selEnd_, minimum(), maximum());
    if (selRangeShown_ && selTo > selFrom) {
        const QRect groove =
            style()->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderGroove, this);
        const int a = valuePixel(opt, selFrom);
        const int b = valuePixel(opt, selTo);
        const QRect sel = orientation_ == trHorizontal
                              ? QRect(QPoint(a, groove.top() + 2), QPoint(b, groove.bottom() - 2))
                              : QRect(QPoint(groove.left() + 2, a), QPoint(groove.right() - 2, b));
        painter.fillRect(sel, palette().color(QPalette::Highlight));
    }

    opt.subControls = parts & ~QStyle::SubControls(QStyle::SC_SliderGroove);
    style()->drawComplexControl(QStyle::CC_Slider, &opt, &painter, this);

    // The native bar always marks both ends; the style stops at the last
    // multiple of the frequency, so the end ticks get a pass of their own.
    const std::int64_t range = std::int64_t(maximum()) - minimum();
    if (tickPosition() != NoTicks && tickStyle_ == tsAuto && range % frequency_ != 0 &&
        range <= INT32_MAX) {
        opt.subControls = QStyle::SC_SliderTickmarks;
        opt.tickInterval = int(range);
        style()->drawComplexControl(QStyle::CC_Slider, &opt, &painter, this);
    }
}

void TTrackBar::keyPressEvent(QKeyEvent *e)
{
    // The native bar's keys: left and up go towards Min, right and down
    // towards Max, Page Up by a page towards Min, Home and End to the ends.
    SliderAction action = SliderNoAction;
    switch (e->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
        action = SliderSingleStepSub;
        break;
    case Qt::Key_Right:
    case Qt::Key_Down:
        action = SliderSingleStepAdd;
        break;
    case Qt::Key_PageUp:
        action = SliderPageStepSub;
        break;
    case Qt::Key_PageDown:
        action = SliderPageStepAdd;
        break;
    case Qt::Key_Home:
        action = SliderToMinimum;
        break;
    case Qt::Key_End:
        action = SliderToMaximum;
        break;
    default:
        e->ignore();
        return;
    }
    triggerAction(action);
}

void TTrackBar::abandonPress()
{
    mouseTracking_ = false;
    // The slider forgets its pressed part only on a release: it gets one with
    // no button held, as when the button goes up.
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(), QPointF(), QPointF(), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QSlider::mouseReleaseEvent(&release);
    setRepeatAction(SliderNoAction);
    setSliderDown(false);
}

bool TTrackBar::event(QEvent *e)
{
    // Whatever takes the mouse or the window from the bar ends its press.
    switch (e->type()) {
    case QEvent::Hide:
    case QEvent::WindowDeactivate:
    case QEvent::WindowBlocked:
        abandonPress();
        break;
    case QEvent::FocusOut: {
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(e)->reason();
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
            abandonPress();
        break;
    }
    default:
        break;
    }

    const int outer = scrollSteps_;
    scrollSteps_ = 0;
    const bool handled = QSlider::event(e);
    int steps = scrollSteps_;
    scrollSteps_ = outer;

    // The release that ends a drag, a click on the channel or a key press is
    // a scroll notification of its own, even when the value stays.
    switch (e->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (steps > 0 || isSliderDown())
            mouseTracking_ = true;
        break;
    case QEvent::MouseButtonRelease:
        if (mouseTracking_ && static_cast<QMouseEvent *>(e)->buttons() == Qt::NoButton) {
            mouseTracking_ = false;
            ++steps;
        }
        break;
    case QEvent::KeyPress:
        if (steps > 0)
            keyTracking_ = true;
        break;
    case QEvent::KeyRelease:
        if (keyTracking_ && !static_cast<QKeyEvent *>(e)->isAutoRepeat()) {
            keyTracking_ = false;
            ++steps;
        }
        break;
    default:
        break;
    }

    for (int i = 0; i < steps; ++i) {
        bool failed = true;
        Application()->Dispatch([&] {
            Fire(OnChange, this);
            failed = false;
        });
        if (failed) {
            // The error box took the mouse: its release goes to the box, and
            // the press must not go on stepping (and raising) behind it.
            abandonPress();
            break;
        }
    }
    return handled;
}
