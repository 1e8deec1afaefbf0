#pragma once

#include "Unit_FormTv.h"

// The raster lab's TV window: nine pages, page k shown with main page k, at
// the primary display's size; its creation handler loads the test chart.
TvLayout RasterTvLayout();
