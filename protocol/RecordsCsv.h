#pragma once

// A page's records as a CSV table for a spreadsheet: UTF-8, fields parted by commas, numbers
// with a point and their quantity's decimals. A line of column names (those of the protocol
// window's table: "№", "Время", then every setting and part of the answer, named with its unit),
// then a line a record; a field a record lacks is left empty.

#include "Protocol.h"

#include <QByteArray>

#include <span>

namespace workbook {

QByteArray RecordsCsv(std::span<const Record *const> records);

// One field of a CSV line: quoted when it holds a comma, a quote or a line break.
QString CsvField(const QString &text);

} // namespace workbook
