/*
 * Fills the navigation bar from a catalogue and turns its two-level selection, section and item,
 * into one flat page number that indexes both notebooks. The number is counted from the bar
 * itself, so the pages must stand in the order in which BuildCatalogue added the items.
 */
#include "Catalogue.h"

#include "Forms.h"
#include "Gx_outlook.h"

int CataloguePage(const std::vector<int> &itemCounts, int section, int item)
{
    int page = item;
    // With counts 3, 2, 4, item 1 of section 2 is page 1 + 3 + 2 = 6.
    for (int i = 0; i < section && i < int(itemCounts.size()); ++i)
        page += itemCounts[std::size_t(i)];
    return page;
}

void BuildCatalogue(TGXCustomOutlookBar *bar, const std::vector<CatalogueSection> &sections)
{
    for (const CatalogueSection &section : sections) {
        TGXOutlookItems *items = bar->Add();
        items->SetCaption(section.Caption);
        for (const CatalogueItem &entry : section.Items) {
            TGXOutlookItem *item = items->Add();
            item->SetImageIndex(entry.Icon);
            item->SetCaption(entry.Caption);
            if (!entry.Visible)
                item->SetVisible(false);
        }
    }
}

int SelectedCataloguePage(const TGXCustomOutlookBar *bar)
{
    std::vector<int> counts;
    for (int i = 0; i < bar->GetCount(); ++i)
        counts.push_back(bar->GetIcons(i)->Count());
    return CataloguePage(counts, bar->SelectedButton(), bar->SelectedItem());
}

bool TakeNewSection(TGXCustomOutlookBar *bar, int &lastSelectedSection)
{
    if (bar->SelectedButton() == lastSelectedSection)
        return false;
    // Stored before item 0 is selected: a change raised by that selection then finds the section
    // already handled and returns false.
    lastSelectedSection = bar->SelectedButton();
    bar->SetSelectedItem(0);
    return true;
}

int OpenSelectedPage(const TGXCustomOutlookBar *bar, TNotebook *mainPages, TNotebook *tvPages)
{
    const int page = SelectedCataloguePage(bar);
    mainPages->SetPageIndex(page);
    tvPages->SetPageIndex(page);
    return page;
}
