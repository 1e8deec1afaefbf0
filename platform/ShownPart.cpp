/*
 * Works out which sideways slice of a control is in sight on a scrolling page, and reruns a
 * callback when that slice may have changed. The widget overload gathers positions and widths and
 * leaves the arithmetic to the rectangle overload. The follower passes no rectangle on: a callback
 * that needs the part asks for it.
 */
#include "ShownPart.h"

#include <algorithm>

#include <QEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QWidget>

QRect ShownPart(const QRect &control, int pageWidth, int viewWidth, int scrollX)
{
    const QRect whole(0, 0, control.width(), control.height());
    if (viewWidth >= pageWidth)
        return whole;
    // The return above keeps the upper bound positive, as std::clamp needs. With page 1000, view
    // 600 and scrollX 500, viewLeft is 400; a control at 300, 200 wide, then shows 400 to 500,
    // returned as x 100, width 100.
    const int viewLeft = std::clamp(scrollX, 0, pageWidth - viewWidth);
    const int from = std::max(viewLeft, control.left());
    const int to = std::min(viewLeft + viewWidth, control.left() + control.width());
    if (from >= to)
        return whole;
    return QRect(from - control.left(), 0, to - from, control.height());
}

namespace {

// The scrolling view whose page holds `control`, if any.
QScrollArea *ViewOf(const QWidget *control)
{
    for (QWidget *w = control->parentWidget(); w; w = w->parentWidget()) {
        // A widget can sit inside a scroll area without being on its page, as the scroll bars do;
        // the search then goes on outwards.
        auto *area = qobject_cast<QScrollArea *>(w);
        if (area && area->widget() && area->widget()->isAncestorOf(control))
            return area;
    }
    return nullptr;
}

class ShownPartFollower : public QObject
{
public:
    // The control owns the follower. The view is looked up only here, so the control must already
    // stand on its page.
    ShownPartFollower(QWidget *control, std::function<void()> relayout)
        : QObject(control), relayout_(std::move(relayout))
    {
        control->installEventFilter(this);
        if (QScrollArea *area = ViewOf(control)) {
            area->viewport()->installEventFilter(this);
            connect(area->horizontalScrollBar(), &QScrollBar::valueChanged, this,
                    [this] { relayout_(); });
        }
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::Resize:
        case QEvent::Move:
        case QEvent::Show:
            relayout_();
            break;
        default:
            break;
        }
        return false;
    }

private:
    std::function<void()> relayout_;
};

} // namespace

QRect ShownPart(const QWidget *control)
{
    const QScrollArea *area = ViewOf(control);
    if (!area)
        return control->rect();
    const QWidget *page = area->widget();
    const QRect onPage(control->mapTo(page, QPoint(0, 0)), control->size());
    // The view moves the page left by as much as it is scrolled.
    return ShownPart(onPage, page->width(), area->viewport()->width(), -page->x());
}

void FollowShownPart(QWidget *control, std::function<void()> relayout)
{
    new ShownPartFollower(control, std::move(relayout));
}
