#pragma once

#include "Catalogue.h"

// The experiment catalogue of the colour lab: five sections of one item
// each; item n of the whole catalogue opens page n.
const std::vector<CatalogueSection> &ColourCatalogue();
