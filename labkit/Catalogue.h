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

// The section change rule of both main windows: true (and item 0 selected)
// when the open section is not the one last handled, which it then becomes;
// false for every other change, also the one that selecting item 0 raises.
bool TakeNewSection(TGXCustomOutlookBar *bar, int &lastSelectedSection);

class TNotebook;
// Switches the main window's pages, then the TV window's, to the page of the
// bar's selected item, and returns that page.
int OpenSelectedPage(const TGXCustomOutlookBar *bar, TNotebook *mainPages, TNotebook *tvPages);
