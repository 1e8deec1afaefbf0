#pragma once

// The raster lab's judgement sheets in the protocol's report: a sheet's records as the protocol
// tables them, then the results of its processing, the 25 Hz judgements on the TV as a table of
// stripe heights against grey levels, and the sheet's plot. The lab gives these sections to its
// protocol window (TProtocolWindow::SetSheetReport).

#include "JudgementMaths.h"
#include "ProtocolReport.h"

#include <map>

namespace workbook::report {

// The 25 Hz flicker judgements on the TV as a table: a row a pair of stripe heights, a column a
// grey level, each cell whether flicker was seen there ("да", "нет", "да и нет").
Table StripeCrossTable(const StripeTable &stripes);

} // namespace workbook::report

namespace workbook::judgement {

// The section of judgement page `page`'s sheet: its records, results, tables and plot.
report::Section SheetSection(const Protocol &protocol, const QString &page);

// The section of each judgement page, by the page's key.
std::map<QString, report::SheetReport> SheetReports();

} // namespace workbook::judgement
