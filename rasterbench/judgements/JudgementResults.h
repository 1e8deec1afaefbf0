#pragma once

// The processed results of the raster lab's judgement sheets as lines of a results table: what
// each sheet's processing gives from the page's live records, worded for the student and the
// teacher, numbers in Russian whatever the system's locale.

#include "Protocol.h"

#include <QStringList>

#include <vector>

namespace workbook::judgement {

struct ResultRow {
    QString quantity; // what the line is about
    QString value;    // the result with its unit, or why there is none
};

// The results of the sheet of page `page` (one of the judgement pages' keys); none for a page
// without processing (the vertical bars) or without records.
std::vector<ResultRow> ResultsOf(const Protocol &protocol, const QString &page);
// The rules the results of page `page`'s sheet follow, in sentences (the report states them
// above its results); none for a page without processing.
QStringList RulesOf(const QString &page);

} // namespace workbook::judgement
