#pragma once

// The picture the TV window shows, read from its page container: the scope follows the
// page the TV shows. A page holds at most one control: an image (its bitmap where the image
// shows it, the image's background around a smaller picture: a picture from a file is part
// of the TV's lines), a label whose colour is a uniform field, or nothing (the page's
// background, the TV window's colour, as a uniform field).

#include "LineSignal.h"
#include "Types.h"

#include <QImage>
#include <QPointer>
#include <QSize>

#include <vector>

class TNotebook;

namespace linescope {

// What a picture looks like right now, cheap to take at every tick: two equal stamps mean
// the picture has not changed. An image's stamp holds the key that the image takes anew
// whenever its pixels are handed out for writing (canvas drawing, View, ScanLine, loading),
// so no pixel is read to compare.
struct PictureStamp {
    int page = -1;
    const void *control = nullptr;
    qint64 imageKey = 0;
    QSize size;
    TColor field = 0;
    friend bool operator==(const PictureStamp &, const PictureStamp &) = default;
};

class TvPictureSource
{
public:
    explicit TvPictureSource(TNotebook *pages);

    PictureStamp Stamp() const;
    // The size of the picture the TV shows, at least 1 x 1: the page's control (or the TV
    // window for an empty page), in the TV's device pixels.
    QSize Size() const;
    // Row y (0 at the top, within Size()) as pixels.
    std::vector<tvsignal::Rgb> Row(int y) const;
    // The picture shrunk to `size`, every pixel the mean of the pixels it covers.
    QImage Thumbnail(QSize size) const;

private:
    QPointer<TNotebook> pages_;
};

// A 24-bit picture (blue, green, red bytes, as the bitmaps hold it) shrunk to `size`, each
// pixel the mean of the block of pixels it covers; in QImage::Format_RGB32.
QImage ShrinkPicture(const QImage &picture, QSize size);

} // namespace linescope
