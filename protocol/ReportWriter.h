#pragma once

// The report as a PDF on A4 pages: the title, the session's header, each section with its table
// (broken across pages with its header repeated, in parts when it is wider than the page), its
// results and its plots, the teacher's field; the page's number and the student at each page's
// foot. Written through the whole-file writer. A plot comes as a picture or a drawing
// (ReportCharts makes pictures of the sheets' charts).

#include "ReportDocument.h"

#include <QByteArray>

namespace workbook::report {

// The report's PDF.
QByteArray ReportPdf(const Document &document);
// Writes it, replacing the file as a whole; a failure raises an Exception naming the file.
void WriteReport(const QString &fileName, const Document &document);

// The header's lines, as the report gives them ("ТВ: …, 800 × 600 пикселей, 50 Гц").
QStringList HeaderLines(const SessionHeader &header);

} // namespace workbook::report
