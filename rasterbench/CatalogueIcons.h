#pragma once

// Section pictures of the raster lab's navigation bar, drawn in code like the
// item icons they sit beside (32 x 32, transparent background).

#include "IconPainting.h"

// Section button picture 0..5: book, moving ball, lamp, TV line on a scope, grey steps, response.
QImage CatalogueSectionPicture(int index);
