#pragma once

// The group's report as a PDF: the summary table (a row per student and lab), then the group
// against itself, each result's mean, deviation and range, and a strip plot of every student's
// value with the standard's value marked and the values far from the group's in red.

#include "GroupRows.h"
#include "ReportDocument.h"

#include <span>

class QPainter;
class QRectF;

namespace tvgroup {

workbook::report::Document GroupReport(std::span<const GroupRow> rows, const QString &folder);

// The strip plot of result `column` over `rows`, drawn into `area`: an axis over the values'
// range (and the standard's), a dot a student, the standard a green line, the mean a dashed one.
void DrawStrip(QPainter &painter, const QRectF &area, std::span<const GroupRow> rows,
               std::size_t column);

// "11,25 ± 3,54 (10–20), 8 зн." as the report and the window show a result's statistics.
QString StatsText(std::span<const GroupRow> rows, std::size_t column);

} // namespace tvgroup
