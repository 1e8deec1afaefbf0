#pragma once

// The measurement sheet of the luminance page as the student fills it in: one column per
// test colour, its R, G, B values and the lower and upper levels of its signal as typed
// (texts), read into numbers for the processing. A cell that holds no usable number is left
// out of the processing, with the reason why.

#include "ProcessingMaths.h"

#include <QString>

#include <array>
#include <vector>

namespace processing {

// The typed rows of a column, in the order the table shows them.
enum TypedRow { RowR, RowG, RowB, RowLower, RowUpper, TypedRows };

using SheetColumn = std::array<QString, TypedRows>;

// A cell read: its number, or none (empty cell or bad text); `problem` says what is wrong
// with a text that is not empty yet gives no usable number.
struct CellReading {
    std::optional<double> value;
    QString problem;
    // The problem alone, without what the sheet does with the cell ("«abc» — не число").
    QString reason;
};

// "по 1 цвету", "по 12 цветам": the number of colours a result was taken over.
QString OverColours(int colours);

// Reads the text of a cell of row `row`. Both a comma and a point are taken as the decimal
// separator. R, G and B lie within 0..255; levels are volts, within -0.5..1.5.
CellReading ReadCell(const QString &text, int row);

// The column as numbers for the processing.
ColourMeasurement MeasurementOf(const SheetColumn &column);

// The twelve test colours of the lab: red alone at 60, 120, 180 and 240, then green alone,
// then blue alone, with no levels.
std::vector<SheetColumn> TestColours();

} // namespace processing
