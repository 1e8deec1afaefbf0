#pragma once

// The measurement sheet as a CSV file (UTF-8, a point for the decimal separator): a header
// line, one line per test colour with R, G, B, the lower and upper levels and what they give,
// then a line for each of the three slopes and of cR, cG, cB.

#include "ProcessingSheet.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace processing {

// The largest sheet CSV read: some 30,000 colours, three times what a sheet is meant to hold;
// a larger file is not one of ours.
constexpr qint64 CsvLimitBytes = 4 * 1024 * 1024;

// The sheet's CSV. A cell that holds no usable number is written empty.
QByteArray SheetCsv(const std::vector<SheetColumn> &columns);

// What reading a CSV gave: the columns, or the number (from 1) of the first line that does
// not parse and what is wrong with it.
struct SheetReading {
    std::vector<SheetColumn> columns;
    int badLine = 0;
    QString problem;
};

// Reads what SheetCsv writes. The computed values and the summary lines are not read back:
// the sheet computes them again.
SheetReading ReadSheetCsv(const QByteArray &csv);

} // namespace processing
