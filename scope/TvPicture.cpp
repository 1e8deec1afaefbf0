#include "TvPicture.h"

#include "Controls.h"
#include "DevicePixels.h"
#include "Forms.h"
#include "Image.h"

#include <QPainter>

#include <algorithm>
#include <utility>

namespace linescope {

namespace {

// The one control of the page the TV shows, or null for an empty page.
QWidget *PageControl(TNotebook *pages)
{
    if (!pages)
        return nullptr;
    QWidget *page = pages->currentWidget();
    if (!page)
        return nullptr;
    for (QObject *child : page->children()) {
        if (qobject_cast<TImage *>(child) || qobject_cast<TLabel *>(child))
            return static_cast<QWidget *>(child);
    }
    return nullptr;
}

QSize AtLeastOne(QSize size) { return size.expandedTo(QSize(1, 1)); }

// The picture of an image control, read only: taking it through a const bitmap leaves the
// image's key alone.
const QImage &ImageOf(TImage *image) { return std::as_const(image->Picture()).Image(); }

tvsignal::Rgb FieldColour(const TLabel *label)
{
    const TColor c = ColorToRGB(label->Color());
    return {std::uint8_t(GetRValue(c)), std::uint8_t(GetGValue(c)), std::uint8_t(GetBValue(c))};
}

// What the TV shows of a page without a picture: the background of the page, which is the
// colour of the first widget from the page up that fills its background (the TV window's).
tvsignal::Rgb EmptyPageColour(TNotebook *pages)
{
    const QWidget *w = pages ? pages->currentWidget() : nullptr;
    if (!w)
        w = pages;
    while (w && !w->autoFillBackground() && !w->isWindow())
        w = w->parentWidget();
    if (!w)
        return {};
    const QColor c = w->palette().color(w->backgroundRole());
    return {std::uint8_t(c.red()), std::uint8_t(c.green()), std::uint8_t(c.blue())};
}

// What an image shows beside a picture smaller than itself: its background.
tvsignal::Rgb ImageBackground(const TImage *image)
{
    const QColor c = image->palette().color(QPalette::Window);
    return {std::uint8_t(c.red()), std::uint8_t(c.green()), std::uint8_t(c.blue())};
}

} // namespace

TvPictureSource::TvPictureSource(TNotebook *pages) : pages_(pages) {}

PictureStamp TvPictureSource::Stamp() const
{
    PictureStamp stamp;
    stamp.page = pages_ ? pages_->PageIndex() : -1;
    QWidget *control = PageControl(pages_);
    stamp.control = control;
    stamp.size = Size();
    if (auto *image = qobject_cast<TImage *>(control))
        stamp.imageKey = ImageOf(image).cacheKey();
    else if (auto *label = qobject_cast<TLabel *>(control))
        stamp.field = ColorToRGB(label->Color());
    else if (!control) {
        const tvsignal::Rgb c = EmptyPageColour(pages_);
        stamp.field = RGBColor(c.r, c.g, c.b);
    }
    return stamp;
}

QSize TvPictureSource::Size() const
{
    QWidget *control = PageControl(pages_);
    // In the TV's device pixels, as the window shows the picture on a scaled
    // desktop: one row of the picture is one line of the TV. A picture from a
    // file is part of the TV's lines, the rest of them the image's background.
    if (auto *image = qobject_cast<TImage *>(control))
        return AtLeastOne(QSize(image->Width(), image->Height()));
    if (control)
        return AtLeastOne(DeviceSize(control));
    return AtLeastOne(pages_ ? DeviceSize(pages_) : QSize());
}

std::vector<tvsignal::Rgb> TvPictureSource::Row(int y) const
{
    QWidget *control = PageControl(pages_);
    const int width = Size().width();
    if (auto *image = qobject_cast<TImage *>(control)) {
        const QImage &picture = ImageOf(image);
        const QPoint origin = image->PictureOrigin();
        const int pictureY = y - origin.y();
        std::vector<tvsignal::Rgb> pictureRow;
        if (!picture.isNull() && pictureY >= 0 && pictureY < picture.height()) {
            if (picture.format() == QImage::Format_BGR888) {
                pictureRow = tvsignal::RowFromBgr(picture.constScanLine(pictureY), picture.width());
            } else {
                const QImage line = picture.copy(0, pictureY, picture.width(), 1)
                                        .convertToFormat(QImage::Format_BGR888);
                pictureRow = tvsignal::RowFromBgr(line.constScanLine(0), line.width());
            }
            // The pictures drawn for the TV are its whole lines.
            if (origin.x() == 0 && picture.width() == width)
                return pictureRow;
        }
        return tvsignal::TvRow(pictureRow, origin.x(), width, ImageBackground(image));
    }
    if (auto *label = qobject_cast<TLabel *>(control))
        return std::vector<tvsignal::Rgb>(std::size_t(width), FieldColour(label));
    if (!control)
        return std::vector<tvsignal::Rgb>(std::size_t(width), EmptyPageColour(pages_));
    return std::vector<tvsignal::Rgb>(std::size_t(width));
}

QImage TvPictureSource::Thumbnail(QSize size) const
{
    size = AtLeastOne(size);
    QWidget *control = PageControl(pages_);
    if (auto *image = qobject_cast<TImage *>(control)) {
        const QImage &picture = ImageOf(image);
        const QPoint origin = image->PictureOrigin();
        const QSize tvSize = Size();
        if (!picture.isNull() && origin.isNull() && picture.size() == tvSize)
            return ShrinkPicture(picture, size);
        // The TV's picture: the image's background with the picture on it.
        const tvsignal::Rgb c = ImageBackground(image);
        QImage tv(tvSize, QImage::Format_BGR888);
        tv.fill(QColor(c.r, c.g, c.b));
        if (!picture.isNull()) {
            QPainter painter(&tv);
            painter.drawImage(origin, picture);
        }
        return ShrinkPicture(tv, size);
    }
    QImage thumb(size, QImage::Format_RGB32);
    if (auto *label = qobject_cast<TLabel *>(control)) {
        const tvsignal::Rgb c = FieldColour(label);
        thumb.fill(qRgb(c.r, c.g, c.b));
    } else if (!control) {
        const tvsignal::Rgb c = EmptyPageColour(pages_);
        thumb.fill(qRgb(c.r, c.g, c.b));
    } else {
        thumb.fill(Qt::black);
    }
    return thumb;
}

QImage ShrinkPicture(const QImage &picture, QSize size)
{
    size = AtLeastOne(size);
    QImage out(size, QImage::Format_RGB32);
    if (picture.isNull()) {
        out.fill(Qt::black);
        return out;
    }
    const QImage source = picture.format() == QImage::Format_BGR888
                              ? picture
                              : picture.convertToFormat(QImage::Format_BGR888);
    const int sw = source.width(), sh = source.height();
    const int tw = size.width(), th = size.height();
    // Each source column adds into one target column; a target row is written when its
    // last source row is in. Where the target is larger, source pixels repeat.
    std::vector<std::uint32_t> sums(std::size_t(tw) * 3);
    // The source columns of each target column, worked out once.
    std::vector<int> firstColumn(static_cast<std::size_t>(tw) + 1);
    for (int tx = 0; tx < tw; ++tx)
        firstColumn[tx] = int(qint64(tx) * sw / tw);
    firstColumn[tw] = sw;
    std::vector<std::uint32_t> counts(static_cast<std::size_t>(tw));
    for (int ty = 0; ty < th; ++ty) {
        const int y0 = int(qint64(ty) * sh / th);
        const int y1 = std::max(y0 + 1, int(qint64(ty + 1) * sh / th));
        std::fill(sums.begin(), sums.end(), 0u);
        std::fill(counts.begin(), counts.end(), 0u);
        for (int y = y0; y < y1; ++y) {
            const std::uint8_t *line = source.constScanLine(y);
            for (int tx = 0; tx < tw; ++tx) {
                const int x0 = firstColumn[tx];
                const int x1 = std::max(x0 + 1, firstColumn[tx + 1]);
                std::uint32_t b = 0, g = 0, r = 0;
                for (const std::uint8_t *p = line + 3 * x0, *end = line + 3 * x1; p < end; p += 3) {
                    b += p[0];
                    g += p[1];
                    r += p[2];
                }
                sums[3 * tx] += r;
                sums[3 * tx + 1] += g;
                sums[3 * tx + 2] += b;
                counts[tx] += std::uint32_t(x1 - x0);
            }
        }
        auto *outLine = reinterpret_cast<QRgb *>(out.scanLine(ty));
        for (int tx = 0; tx < tw; ++tx) {
            const std::uint32_t n = counts[tx], half = n / 2;
            outLine[tx] = qRgb(int((sums[3 * tx] + half) / n), int((sums[3 * tx + 1] + half) / n),
                               int((sums[3 * tx + 2] + half) / n));
        }
    }
    return out;
}

} // namespace linescope
