#include "KeepAtRightEnd.h"

#include <QEvent>
#include <QWidget>

namespace {

class RightEndFilter : public QObject
{
public:
    RightEndFilter(QWidget *widget, QWidget *host, int gap, Qt::Alignment vertical)
        : QObject(host), widget_(widget), gap_(gap), vertical_(vertical)
    {
        host->installEventFilter(this);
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
        widget_->adjustSize();
        const int y = vertical_ & Qt::AlignVCenter ? (host->height() - widget_->height()) / 2 : 0;
        widget_->move(host->width() - widget_->width() - gap_, y);
    }

    QWidget *widget_;
    int gap_;
    Qt::Alignment vertical_;
};

} // namespace

void KeepAtRightEnd(QWidget *widget, QWidget *host, int gap, Qt::Alignment vertical)
{
    new RightEndFilter(widget, host, gap, vertical);
}
