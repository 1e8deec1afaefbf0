/*
 * Keeps images at one size and draws them by index: those without alpha through a temporary
 * bitmap, the others directly, greyed first when disabled.
 */
#include "ImageList.h"

TImageList::TImageList(int width, int height, QObject *parent)
    : QObject(parent), width_(width), height_(height)
{}

int TImageList::Add(const QImage &image)
{
    QImage copy = image;
    // The aspect ratio is given up to fill the size exactly: a 32x16 picture in a 16x16 list is
    // squeezed to half its width.
    if (copy.size() != QSize(width_, height_))
        copy = copy.scaled(width_, height_, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    images_.push_back(copy);
    return Count() - 1;
}

int TImageList::Add(const TBitmap &bitmap) { return Add(bitmap.Image()); }

void TImageList::Clear() { images_.clear(); }

void TImageList::Draw(TCanvas &canvas, int x, int y, int index, bool enabled) const
{
    if (index < 0 || index >= Count())
        return;
    const QImage &image = images_[std::size_t(index)];
    if (!image.hasAlphaChannel()) {
        TBitmap bitmap;
        bitmap.Assign(image);
        canvas.Draw(x, y, bitmap);
        return;
    }
    if (enabled) {
        canvas.DrawImage(x, y, image);
        return;
    }
    // Format_ARGB32 holds each pixel as one unpremultiplied QRgb, which the loop below relies on.
    QImage grey = image.convertToFormat(QImage::Format_ARGB32);
    for (int row = 0; row < grey.height(); ++row) {
        auto *line = reinterpret_cast<QRgb *>(grey.scanLine(row));
        for (int col = 0; col < grey.width(); ++col) {
            const int g = qGray(line[col]);
            // Halving the alpha fades the picture but keeps its mask: 255 becomes 127, 0 stays 0.
            line[col] = qRgba(g, g, g, qAlpha(line[col]) / 2);
        }
    }
    canvas.DrawImage(x, y, grey);
}

void TImageList::GetBitmap(int index, TBitmap &bitmap) const
{
    if (index < 0 || index >= Count())
        ListIndexError(index);
    bitmap.Assign(images_[std::size_t(index)]);
}
