#pragma once

#include <QString>

#include <vector>

class TGXCustomOutlookBar;

// An experiment catalogue: sections of the navigation bar and their items, in
// the order the bar shows them.
struct CatalogueItem {
    QString Caption;
    int Icon;
    bool Visible;
};

struct CatalogueSection {
    QString Caption;
    std::vector<CatalogueItem> Items;
};

// The page of an item: its index in its section plus the item counts, hidden
// items included, of all sections before it.
int CataloguePage(const std::vector<int> &itemCounts, int section, int item);

// Fills the navigation bar: for each section a section at the end with its
// caption, then its items, each with its icon and caption (hidden ones hidden).
void BuildCatalogue(TGXCustomOutlookBar *bar, const std::vector<CatalogueSection> &sections);

// The page of the bar's open section and its selected item.
int SelectedCataloguePage(const TGXCustomOutlookBar *bar);
