#pragma once

// Section pictures of the colour lab's navigation bar, drawn in code like the
// item icons they sit beside (32 x 32, transparent background).

#include "IconPainting.h"

// Section button picture 0..5: book, phosphor triads, PAL line on a scope,
// white-colour-black stripes, chromaticity triangle, data sheet.
QImage ColourSectionPicture(int index);
