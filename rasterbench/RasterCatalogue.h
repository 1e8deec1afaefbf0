#pragma once

#include "Catalogue.h"

// The experiment catalogue of the raster lab, in the order the bar shows it.
const std::vector<CatalogueSection> &RasterCatalogue();
