#pragma once

#include "Graphics.h"

#include <QImage>
#include <QObject>

#include <vector>

// A list of pictures of one size. Pictures with an alpha channel are drawn by
// that mask; a picture of another size is scaled to the list's size when
// added, so picture n is always the n-th one added.
class TImageList : public QObject
{
    Q_OBJECT
public:
    TImageList(int width, int height, QObject *parent = nullptr);

    int Width() const { return width_; }
    int Height() const { return height_; }
    int Count() const { return int(images_.size()); }

    // Appends a copy of the picture and returns its index.
    int Add(const QImage &image);
    int Add(const TBitmap &bitmap);
    void Clear();

    // Draws picture `index` at (x, y); a disabled picture is drawn greyed.
    // An index outside the list draws nothing.
    void Draw(TCanvas &canvas, int x, int y, int index, bool enabled = true) const;
    // Copies picture `index` into the bitmap (24 bits, no alpha).
    void GetBitmap(int index, TBitmap &bitmap) const;
    const QImage &Image(int index) const { return images_.at(std::size_t(index)); }

private:
    int width_;
    int height_;
    std::vector<QImage> images_;
};
