#pragma once

// The group's summary as a CSV file: a header row, then one row per student and lab with the
// table's columns; numbers with a decimal point, a sheet without records "нет".

#include "GroupRows.h"

#include <QByteArray>

#include <span>

namespace tvgroup {

QStringList SummaryHeadings();
QByteArray GroupCsv(std::span<const GroupRow> rows);

} // namespace tvgroup
