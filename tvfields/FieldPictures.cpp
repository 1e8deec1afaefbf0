#include "FieldPictures.h"

#include <algorithm>
#include <cstring>

namespace {

// RGB32 keeps its alpha byte at 0xff: a texture upload that reads it as
// RGBA sees an opaque black, never a transparent one.
constexpr QRgb OpaqueBlack = 0xff000000;

QImage blackLike(const QImage &page)
{
    QImage black(page.size(), QImage::Format_RGB32);
    if (black.isNull())
        return black;
    black.setDevicePixelRatio(page.devicePixelRatio());
    black.fill(OpaqueBlack);
    return black;
}

// The rows of `page` whose index has the parity `first` (0 for field 1),
// copied whole; the rows between them black.
QImage fieldOf(const QImage &page, int first)
{
    QImage field(page.size(), QImage::Format_RGB32);
    if (field.isNull())
        return field;
    field.setDevicePixelRatio(page.devicePixelRatio());
    const qsizetype rowBytes = qsizetype(page.width()) * 4;
    for (int y = 0; y < page.height(); ++y) {
        uchar *row = field.scanLine(y);
        if (y % 2 == first)
            std::memcpy(row, page.constScanLine(y), rowBytes);
        else
            std::fill_n(reinterpret_cast<QRgb *>(row), page.width(), OpaqueBlack);
    }
    return field;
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

FieldPictures MakeFieldPictures(const QImage &page)
{
    if (page.isNull())
        return {};
    const QImage rgb =
        page.format() == QImage::Format_RGB32 ? page : page.convertToFormat(QImage::Format_RGB32);
    return {fieldOf(rgb, 0), fieldOf(rgb, 1), blackLike(rgb)};
}
