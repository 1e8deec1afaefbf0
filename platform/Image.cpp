#include "Image.h"

#include "DevicePixels.h"

#include <QPaintEvent>
#include <QPainter>

TImage::TImage(QWidget *parent) : QWidget(parent)
{
    // The control paints every pixel it is asked for (the picture, and around
    // it the background), so what lies beneath need not be painted first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    picture_.OnAreaChange = [this](const std::optional<TRect> &area) { pictureChanged(area); };
}

TCanvas *TImage::Canvas()
{
    if (picture_.Empty())
        picture_.SetSize(Width(), Height());
    return picture_.Canvas();
}

int TImage::Width() const { return DevicePixels ? DeviceSize(this).width() : width(); }
int TImage::Height() const { return DevicePixels ? DeviceSize(this).height() : height(); }

QPoint TImage::PictureOrigin() const
{
    if (!Center)
        return {0, 0};
    return {(Width() - picture_.Width()) / 2, (Height() - picture_.Height()) / 2};
}

QRect TImage::toControl(const QRect &picturePixels) const
{
    if (!DevicePixels)
        return picturePixels;
    const qreal ratio = devicePixelRatioF();
    return QRectF(QPointF(picturePixels.topLeft()) / ratio, QSizeF(picturePixels.size()) / ratio)
        .toAlignedRect();
}

QRect TImage::toDevice(const QRect &controlPixels) const
{
    if (!DevicePixels)
        return controlPixels;
    const qreal ratio = devicePixelRatioF();
    return QRectF(QPointF(controlPixels.topLeft()) * ratio, QSizeF(controlPixels.size()) * ratio)
        .toAlignedRect();
}

void TImage::pictureChanged(const std::optional<TRect> &area)
{
    const QRect whole(0, 0, picture_.Width(), picture_.Height());
    if (!area) {
        stale_ = whole;
    } else if (!area->IsEmpty()) {
        stale_ += QRect(area->Left, area->Top, area->Width(), area->Height());
        // A long run of drawings on a page not shown: one rectangle keeps
        // the bookkeeping small.
        if (stale_.rectCount() > 32)
            stale_ = stale_.boundingRect();
    }
    // A new or resized picture may leave parts that the old one covered; a
    // stretched picture spreads each pixel over several.
    if (!area || (Stretch && !DevicePixels)) {
        update();
        return;
    }
    // As the scribble example does: only the changed rectangle. Qt gathers
    // the rectangles of all drawings until the next paint.
    if (!area->IsEmpty())
        updateArea(toControl(QRect(area->Left, area->Top, area->Width(), area->Height())
                                 .translated(PictureOrigin())));
}

static qint64 areaOf(const QRect &r) { return qint64(r.width()) * r.height(); }

void TImage::updateArea(const QRect &area)
{
    // An object moved by a few pixels is erased at its old place and drawn at
    // the new one: rectangles that overlap or touch. Asked apart, they make a
    // paint region of several rectangles, which the raster engine clips span
    // by span (building the clip for every paint, and handing long runs of
    // spans to its worker threads); the one rectangle around them has hardly
    // more pixels and is copied to the screen row by row. Rectangles far
    // apart stay apart, so not many pixels between them are painted for
    // nothing: the joined rectangle may hold at most twice the two's pixels.
    const QRect joined = asked_.united(area);
    if (asked_.isEmpty() || areaOf(joined) <= 2 * (areaOf(asked_) + areaOf(area))) {
        asked_ = joined;
        update(joined);
    } else {
        update(area);
    }
}

void TImage::refreshScreenCopy(const QRegion &part)
{
    const QImage &image = picture_.Image();
    if (image.isNull())
        return;
    if (screen_.size() != image.size()) {
        screen_ = QImage(image.size(), QImage::Format_RGB32);
        stale_ = image.rect();
    }
    screen_.setDevicePixelRatio(image.devicePixelRatio());
    const QRegion todo = stale_ & part;
    // Read only: the view takes the rows without detaching the picture.
    const BitmapView rows{const_cast<std::uint8_t *>(image.constBits()), image.width(),
                          image.height(), image.bytesPerLine()};
    for (const QRect &r : todo)
        CopyToRgb32(rows, Rect(r.left(), r.top(), r.right() + 1, r.bottom() + 1), screen_.bits(),
                    screen_.bytesPerLine());
    stale_ -= todo;
}

void TImage::paintEvent(QPaintEvent *event)
{
    asked_ = QRect();
    QPainter p(this);
    const QImage &image = picture_.Image();
    if (DevicePixels) {
        // The painter works in the screen's device pixels: picture pixel
        // (x, y) lands on screen pixel (x, y) of the control, unscaled, so a
        // stripe of one row stays one line of the TV at any desktop scale.
        const qreal ratio = devicePixelRatioF();
        p.setWorldTransform(QTransform::fromScale(1 / ratio, 1 / ratio));
        QRegion asked;
        for (const QRect &r : event->region())
            asked += toDevice(r);
        paintParts(p, asked);
        return;
    }
    if (Stretch && !image.isNull()) {
        refreshScreenCopy(image.rect());
        p.drawImage(rect(), screen_);
        return;
    }
    paintParts(p, event->region());
}

void TImage::paintParts(QPainter &p, const QRegion &region)
{
    const QImage &image = picture_.Image();
    const QRect placed = image.isNull() ? QRect() : QRect(PictureOrigin(), image.size());
    // Only the parts asked for are brought up to date and copied to the
    // screen: a moving object costs what its squares cost.
    refreshScreenCopy(region.translated(-placed.topLeft()));
    for (const QRect &asked : region) {
        // Beside a smaller picture the control shows its background.
        for (const QRect &around : QRegion(asked).subtracted(placed))
            p.fillRect(around, palette().window());
        const QRect part = asked & placed;
        if (!part.isEmpty())
            p.drawImage(part.topLeft(), screen_, part.translated(-placed.topLeft()));
    }
}
