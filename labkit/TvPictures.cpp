/*
 * Sizes a page's picture to the TV, and tells the caller whether it changed.
 */
#include "TvPictures.h"

#include "Image.h"
#include "Unit_FormTv.h"

bool FitToTv(TImage *image, QSize tvSize)
{
    TBitmap &picture = image->Picture();
    // A TV size of 0 by 0 becomes 1 by 1.
    const QSize size = tvSize.expandedTo(QSize(1, 1));
    if (!picture.Empty() && QSize(picture.Width(), picture.Height()) == size)
        return false;
    picture.SetSize(size.width(), size.height());
    return true;
}

bool FitToTv(TImage *image) { return FitToTv(image, Form_Tv->TvDeviceSize()); }
