#pragma once

#include "FieldSchedule.h"

#include <QImage>

// The pictures the TV shows for the picture tube's fields, made once each
// time the page's picture changes (they are uploaded as textures): field 1,
// the page's odd rows (row indexes 0, 2, 4 …) at their own levels and the
// other rows black; field 2 the reverse; and all black. Each is Format_RGB32
// of the page picture's size and device pixel ratio.
struct FieldPictures {
    QImage Field1;
    QImage Field2;
    QImage Black;

    const QImage &Picture(FieldPicture picture) const;
};

// The field pictures of a page's picture (any format, converted to RGB32 when
// it is not); three null images from a null one.
FieldPictures MakeFieldPictures(const QImage &page);
// The same made again over the pictures of the page before, in their memory
// where they have the new page's size (a copy of them held elsewhere, as
// QImage shares its data, is left as it was).
void RemakeFieldPictures(FieldPictures &pictures, const QImage &page);
