#include "FieldPictures.h"

#include <algorithm>
#include <cstring>

namespace {

// RGB32 keeps its alpha byte at 0xff: a texture upload that reads it as
// RGBA sees an opaque black, never a transparent one.
constexpr QRgb OpaqueBlack = 0xff000000;

// `picture` made ready for a picture like `page`: its memory kept when it
// has the size already, new memory otherwise. Fresh memory is what costs: at
// 1920 x 1080 the three pictures take 2 ms of processor time in the memory of
// the ones before against 65 ms in new memory, whose pages the system clears
// and faults in (bench_fieldpictures). False when there is no memory.
bool shapeLike(QImage &picture, const QImage &page)
{
    if (picture.size() != page.size() || picture.format() != QImage::Format_RGB32)
        picture = QImage(page.size(), QImage::Format_RGB32);
    if (picture.isNull())
        return false;
    picture.setDevicePixelRatio(page.devicePixelRatio());
    return true;
}

// The rows of `page` whose index has the parity `first` (0 for field 1),
// copied whole; the rows between them black.
void makeField(QImage &field, const QImage &page, int first)
{
    if (!shapeLike(field, page))
        return;
    const std::size_t rowBytes = std::size_t(page.width()) * 4;
    for (int y = 0; y < page.height(); ++y) {
        uchar *row = field.scanLine(y);
        if (y % 2 == first)
            std::memcpy(row, page.constScanLine(y), rowBytes);
        else
            std::fill_n(reinterpret_cast<QRgb *>(row), page.width(), OpaqueBlack);
    }
}

} // namespace

const QImage &FieldPictures::Picture(FieldPicture picture) const
{
    switch (picture) {
    case FieldPicture::Field1:
        return Field1;
    case FieldPicture::Field2:
        return Field2;
    case FieldPicture::Black:
        break;
    }
    return Black;
}

void RemakeFieldPictures(FieldPictures &pictures, const QImage &page)
{
    if (page.isNull()) {
        pictures = {};
        return;
    }
    const QImage rgb =
        page.format() == QImage::Format_RGB32 ? page : page.convertToFormat(QImage::Format_RGB32);
    makeField(pictures.Field1, rgb, 0);
    makeField(pictures.Field2, rgb, 1);
    if (shapeLike(pictures.Black, rgb))
        pictures.Black.fill(OpaqueBlack);
}

FieldPictures MakeFieldPictures(const QImage &page)
{
    FieldPictures pictures;
    RemakeFieldPictures(pictures, page);
    return pictures;
}
