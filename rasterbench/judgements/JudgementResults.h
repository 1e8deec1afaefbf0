#pragma once

// The processed results of the raster lab's judgement sheets as lines of a results table: what
// each sheet's processing gives from the page's live records, worded for the student and the
// teacher, numbers in the user's locale.

#include "Protocol.h"

#include <QString>

#include <vector>

namespace workbook::judgement {

struct ResultRow {
    QString quantity; // what the line is about
    QString value;    // the result with its unit, or why there is none
};

// The results of the sheet of page `page` (one of the judgement pages' keys); none for a page
// without processing (the vertical bars) or without records.
std::vector<ResultRow> ResultsOf(const Protocol &protocol, const QString &page);

} // namespace workbook::judgement
