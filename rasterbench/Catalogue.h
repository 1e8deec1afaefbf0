#pragma once

#include <QString>

#include <vector>

// The experiment catalogue of the raster lab: sections of the navigation bar
// and their items, in the order the bar shows them.
struct CatalogueItem {
    QString Caption;
    int Icon;
    bool Visible;
};

struct CatalogueSection {
    QString Caption;
    std::vector<CatalogueItem> Items;
};

const std::vector<CatalogueSection> &RasterCatalogue();

// The page of an item: its index in its section plus the item counts, hidden
// items included, of all sections before it.
int CataloguePage(const std::vector<int> &itemCounts, int section, int item);
