#pragma once

// The report of the whole protocol: the session's header, a section for every sheet that has
// records, the teacher's field. A sheet is its records as a table, or the section its lab gives
// for it (with the results of its processing, its plots).

#include "ReportDocument.h"

#include <functional>
#include <map>

namespace workbook::report {

// The records of page `page` as a table: their number and time, then a column a field.
Table RecordsTable(const Protocol &protocol, const QString &page);

// The section of page `page`'s sheet made from its records: their table and count.
Section SheetSection(const Protocol &protocol, const QString &page, const QString &title);

// A sheet's own section, from the protocol.
using SheetReport = std::function<Section(const Protocol &)>;

// The report of `protocol`: a section a page with records, in the order of their first records,
// titled from `titles` (the key where a page has none), made by `own` where the page has its
// own report.
Document ProtocolDocument(const Protocol &protocol, const std::map<QString, QString> &titles,
                          const std::map<QString, SheetReport> &own);

} // namespace workbook::report
