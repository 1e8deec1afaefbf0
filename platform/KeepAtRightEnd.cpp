/*
 * Places a widget at its host's right end through an event filter on the host, which repeats the
 * placing on resize, show and layout requests, and for InSight also when FollowShownPart calls
 * back.
 */
#include "KeepAtRightEnd.h"

#include "ShownPart.h"

#include <QEvent>
#include <QPointer>
#include <QWidget>

namespace {

class RightEndFilter : public QObject
{
public:
    RightEndFilter(QWidget *widget, QWidget *host, int gap, Qt::Alignment vertical, RightEnd end)
        : QObject(host), widget_(widget), gap_(gap), vertical_(vertical), end_(end)
    {
        host->installEventFilter(this);
        if (end == RightEnd::InSight) {
            // The guarded pointer turns null with the filter, so a later callback does nothing.
            const QPointer<RightEndFilter> self(this);
            FollowShownPart(host, [self, host] {
                if (self)
                    self->place(host);
            });
        }
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::LayoutRequest:
            place(static_cast<QWidget *>(watched));
            break;
        default:
            break;
        }
        return false;
    }

private:
    void place(const QWidget *host)
    {
        // Sized first, because both coordinates below depend on the widget's size.
        widget_->adjustSize();
        const int y = vertical_ & Qt::AlignVCenter ? (host->height() - widget_->height()) / 2 : 0;
        const QRect end = end_ == RightEnd::InSight ? ShownPart(host) : host->rect();
        // With an end at x 0 and 300 wide, a widget 80 wide and a gap of 5, x is 215.
        widget_->move(end.x() + end.width() - widget_->width() - gap_, y);
    }

    QWidget *widget_;
    int gap_;
    Qt::Alignment vertical_;
    RightEnd end_;
};

} // namespace

void KeepAtRightEnd(QWidget *widget, QWidget *host, int gap, Qt::Alignment vertical, RightEnd end)
{
    // The host is the filter's QObject parent and deletes it.
    new RightEndFilter(widget, host, gap, vertical, end);
}
