#include "Gx_outlook.h"

#include "GxOutlookPainter.h"

#include "Application.h"
#include "Controls.h"
#include "System.h"

#include <QMouseEvent>
#include <QPainter>

#include <cmath>

// The widget: construction, the mouse with its hover and press state, the
// properties and the events of the window system.

TGXCustomOutlookBar::TGXCustomOutlookBar(QWidget *parent) : QWidget(parent)
{
    scrollButtonSize_ = ScrollBarWidth();
    // Every paint covers every pixel from the off-screen buffer, so nothing is
    // erased first and the bar does not flicker while the hover moves.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    background_.OnChange = [this] { BackgroundChange(); };
    selectedFont_.OnChange = [this] { FontChange(); };
    itemHightlightFont_.OnChange = [this] { FontChange(); };
    buttonFont_.OnChange = [this] { FontChange(); };
    font_.OnChange = [this] { update(); };
    resize(100, 300);
}

TGXCustomOutlookBar::~TGXCustomOutlookBar()
{
    background_.OnChange = nullptr;
    // The edit box goes with the widget's children, after the bar's own
    // part is gone: its keys must not reach the bar by then.
    if (editor_)
        editor_->removeEventFilter(this);
    Clear();
}

// ---- the mouse ----------------------------------------------------------------

void TGXCustomOutlookBar::MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x,
                                    int y)
{
    // From here to the release every mouse event comes to the bar: the window
    // system holds the mouse for the widget that took the press.
    if (button != Qt::LeftButton) {
        if (OnMouseDown)
            OnMouseDown(this, button, shift, x, y);
        return;
    }
    TGXHitResult hit = hrNone;
    int index = -1;
    HitTest(x, y, hit, index);
    // A left click anywhere on the bar first commits a running edit.
    StopEditing(true);
    if (allowEditing_)
        UpdateEditCandidate(hit, index);
    pressedHit_ = hit;
    pressedIndex_ = index;
    hotHit_ = hrNone;
    repaint();
}

void TGXCustomOutlookBar::MouseMove(Qt::KeyboardModifiers, int x, int y)
{
    TGXHitResult hit = hrNone;
    int index = -1;
    HitTest(x, y, hit, index);
    if (hit != hotHit_ || index != hotIndex_) {
        hotHit_ = hit;
        hotIndex_ = index;
        repaint();
    }
}

void TGXCustomOutlookBar::MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y)
{
    if (button != Qt::LeftButton) {
        if (OnMouseUp)
            OnMouseUp(this, button, shift, x, y);
        return;
    }

    // The release point decides; the pressed element only governed the look.
    bool canChange = true;
    TGXHitResult hit = hrNone;
    int index = -1;
    HitTest(x, y, hit, index);
    // The button is up whatever the handlers do: a failing handler must not
    // leave an element drawn pressed.
    const auto released = [this] {
        pressedHit_ = hrNone;
        hotHit_ = hrNone;
        repaint();
    };
    try {
        if ((hit == hrSection || hit == hrIcon) && OnChanging)
            OnChanging(this, canChange);
        if (canChange) {
            switch (hit) {
            case hrSection:
                SetSelectedButton(index);
                break;
            case hrIcon: {
                if (GetIcons(selectedButton_)->GetItem(index)->Enabled()) {
                    SetSelectedItem(index);
                    // Looked up again: the change handler may have rebuilt the sections.
                    GetIcons(selectedButton_)->GetItem(index)->Click();
                }
                Fire(OnItemClick, this);
                break;
            }
            case hrButton:
                if (index == 1)
                    --topItem_;
                else
                    ++topItem_;
                break;
            case hrIconText:
                if (GetIcons(selectedButton_)->GetItem(index)->Enabled())
                    SetSelectedItem(index);
                Fire(OnItemTextClick, this);
                break;
            case hrNone:
                break;
            }
        }
    } catch (...) {
        released();
        throw;
    }
    released();
}

void TGXCustomOutlookBar::CMMouseLeave()
{
    if (hotHit_ == hrIcon) {
        hotHit_ = hrNone;
        repaint();
    }
}

// ---- painting --------------------------------------------------------------

namespace {

// Device pixels that cover a length of the bar at the screen's scale.
int outlookDeviceLength(int logical, qreal ratio) { return int(std::ceil(logical * ratio)); }

} // namespace

void TGXCustomOutlookBar::Paint()
{
    UpdateLayout();
    // The buffer holds the screen's device pixels: on a scaled desktop the
    // captions and frames are drawn at the screen's resolution, not drawn at
    // 1 x and spread over 1.5 or 2 pixels. Everything is drawn in the bar's
    // own (logical) coordinates, the same rectangles the mouse is tested on.
    const qreal ratio = devicePixelRatioF();
    buffer_.SetSize(outlookDeviceLength(width(), ratio), outlookDeviceLength(height(), ratio));
    buffer_.Image().setDevicePixelRatio(ratio);
    QPainter onBuffer(&buffer_.Image());
    TCanvas canvas(&onBuffer, width(), height());
    PaintBorder(canvas);
    for (int i = 0; i < GetCount(); ++i) {
        const TGXOutlookItems &section = *sections_[std::size_t(i)];
        if (!section.Visible())
            continue;
        const bool pressed = pressedHit_ == hrSection && pressedIndex_ == i;
        PaintButton(canvas, i, section.HeaderRect(), pressed ? bsDown : bsUp);
        if (i == selectedButton_)
            PaintSlider(canvas, i, layout_.sliderRect);
    }
    onBuffer.end();
    // One copy to the screen: the hover can move without flicker.
    QPainter painter(this);
    painter.drawImage(0, 0, buffer_.Image());
}

void TGXCustomOutlookBar::PaintBorder(TCanvas &canvas)
{
    TGXOutlookPainter(*this, layout_).PaintBorder(canvas);
}

void TGXCustomOutlookBar::PaintButton(TCanvas &canvas, int index, TRect rect, TGXButtonState state)
{
    TGXOutlookPainter(*this, layout_).PaintButton(canvas, index, rect, state);
}

void TGXCustomOutlookBar::PaintSlider(TCanvas &canvas, int index, TRect rect)
{
    // The background goes through the virtual: a derived bar's own
    // background fills the item area, also while a section slides open.
    const bool backgroundDrawn = PaintBackground(canvas, rect);
    TGXOutlookPainter(*this, layout_).PaintSlider(canvas, index, rect, backgroundDrawn);
}

bool TGXCustomOutlookBar::PaintBackground(TCanvas &canvas, const TRect &rect)
{
    return TGXOutlookPainter(*this, layout_).PaintBackground(canvas, rect);
}

// ---- properties ---------------------------------------------------------------

void TGXCustomOutlookBar::SetColor(TColor value)
{
    if (color_ != value) {
        color_ = value;
        repaint();
    }
}

void TGXCustomOutlookBar::SetFont(const TFont &value) { font_.Assign(value); }

void TGXCustomOutlookBar::SetButtonColor(TColor value)
{
    if (buttonColor_ != value) {
        buttonColor_ = value;
        update();
    }
}

void TGXCustomOutlookBar::SetButtonFont(const TFont &value)
{
    buttonFont_.Assign(value);
    repaint();
}

void TGXCustomOutlookBar::SetSelectedFont(const TFont &value)
{
    selectedFont_.Assign(value);
    repaint();
}

void TGXCustomOutlookBar::SetItemHightlightFont(const TFont &value)
{
    // The font's own change notification asks for the redraw.
    itemHightlightFont_.Assign(value);
}

void TGXCustomOutlookBar::SetItemHightlightColor(TColor value)
{
    if (itemHightlightColor_ != value) {
        itemHightlightColor_ = value;
        update();
    }
}

void TGXCustomOutlookBar::SetFrameStyle(TGXOutlookFrameStyle value)
{
    if (frameStyle_ != value) {
        frameStyle_ = value;
        repaint();
    }
}

void TGXCustomOutlookBar::SetScrollBtnStyle(TGXScrollBtnStyle value)
{
    if (scrollBtnStyle_ != value) {
        scrollBtnStyle_ = value;
        update();
    }
}

void TGXCustomOutlookBar::SetStripAccChar(bool value)
{
    if (stripAccChar_ != value) {
        stripAccChar_ = value;
        update();
    }
}

void TGXCustomOutlookBar::SetWordWrap(bool value)
{
    if (wordWrap_ != value) {
        wordWrap_ = value;
        repaint();
    }
}

void TGXCustomOutlookBar::SetSpacing(int value)
{
    if (spacing_ != value) {
        spacing_ = value;
        repaint();
    }
}

void TGXCustomOutlookBar::SetTopSpacing(int value)
{
    if (topSpacing_ != value) {
        topSpacing_ = value;
        repaint();
    }
}

void TGXCustomOutlookBar::SetBackground(const TBitmap &value)
{
    background_.Assign(value);
    repaint();
}

void TGXCustomOutlookBar::SetBackground(const QImage &value)
{
    background_.Assign(value);
    repaint();
}

void TGXCustomOutlookBar::SetImages(TImageList *value)
{
    if (images_ != value) {
        images_ = value;
        update();
    }
}

void TGXCustomOutlookBar::Notification(QObject *component, TOperation operation)
{
    if (operation == opRemove && component && component == images_)
        images_ = nullptr;
    for (const auto &section : sections_)
        for (const auto &item : section->items_)
            item->Notification(component, operation);
}

void TGXCustomOutlookBar::FontChange() { UpdatePaint(); }

void TGXCustomOutlookBar::BackgroundChange() { UpdatePaint(); }

// ---- events from the window system ------------------------------------------

void TGXCustomOutlookBar::paintEvent(QPaintEvent *)
{
    Application()->Dispatch([this] {
        // During a slide the window shows the picture the slide builds.
        if (sliding_) {
            QPainter painter(this);
            painter.drawImage(0, 0, slidePicture_.Image());
        } else {
            Paint();
        }
    });
}

void TGXCustomOutlookBar::mousePressEvent(QMouseEvent *event)
{
    const QPoint p = event->position().toPoint();
    Application()->Dispatch([&] { MouseDown(event->button(), event->modifiers(), p.x(), p.y()); });
}

void TGXCustomOutlookBar::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint p = event->position().toPoint();
    Application()->Dispatch([&] { MouseMove(event->modifiers(), p.x(), p.y()); });
}

void TGXCustomOutlookBar::mouseReleaseEvent(QMouseEvent *event)
{
    const QPoint p = event->position().toPoint();
    Application()->Dispatch([&] { MouseUp(event->button(), event->modifiers(), p.x(), p.y()); });
}

void TGXCustomOutlookBar::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The second press of a double click is a press as well.
    mousePressEvent(event);
    Application()->Dispatch([this] { Fire(OnDblClick, this); });
}

void TGXCustomOutlookBar::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    Application()->Dispatch([this] { CMMouseLeave(); });
}

void TGXCustomOutlookBar::resizeEvent(QResizeEvent *) { update(); }

void TGXCustomOutlookBar::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A bar filled before it had a window opens its first section now.
    Application()->Dispatch([this] {
        if (GetCount() > 0 && selectedButton_ == -1)
            SetSelectedButton(0);
    });
}
