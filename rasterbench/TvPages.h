#pragma once

#include "Unit_FormTv.h"

// The raster lab's TV window: nine pages, page k shown with main page k, at
// the primary display's size; its creation handler loads the test chart.
// Given the main window's copy of the chart, loaded from the same file, it
// takes that one instead of reading and decoding the file a second time; an
// empty copy (the main window could not load it) sends it to the file.
TvLayout RasterTvLayout(const TBitmap *mainChart = nullptr);
