#pragma once

#include "Unit_FormTv.h"

// The colour lab's TV window: ten pages (the last four beyond the main
// window's six are never shown), always 800 x 600, no creation handler.
TvLayout ColourTvLayout();
