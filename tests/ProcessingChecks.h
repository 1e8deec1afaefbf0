#pragma once

// What the suites of the processing window share: the standard's levels of a colour, the
// sheet filled with them, a cell as shown, and the text of a PDF (PdfText.h).

#include "PdfText.h"
#include "ProcessingModel.h"

#include <QProcess>
#include <QString>

#include <cmath>
#include <utility>

// The levels of a colour under the standard's shares, its chrominance of (R-Y, B-Y) around
// them, 255 being 0.7 V.
inline std::pair<double, double> StandardLevels(int r, int g, int b)
{
    const double k = 0.7 / 255;
    const double y = (0.299 * r + 0.587 * g + 0.114 * b) * k;
    const double ry = r * k - y, by = b * k - y;
    const double a = std::sqrt(0.769 * ry * ry + 0.243 * by * by);
    return {y - a, y + a};
}

// Types the standard's levels of every test colour, with four decimals as a student would.
inline void FillStandardLevels(ProcessingModel &model)
{
    for (int c = 0; c < model.columnCount(); ++c) {
        const auto cell = [&](int row) {
            return model.data(model.index(row, c), Qt::DisplayRole).toString().toInt();
        };
        const auto [lower, upper] =
            StandardLevels(cell(processing::RowR), cell(processing::RowG), cell(processing::RowB));
        model.setData(model.index(processing::RowLower, c), QString::number(lower, 'f', 4),
                      Qt::EditRole);
        model.setData(model.index(processing::RowUpper, c), QString::number(upper, 'f', 4),
                      Qt::EditRole);
    }
}

inline QString Shown(const ProcessingModel &model, int row, int column)
{
    return model.data(model.index(row, column), Qt::DisplayRole).toString();
}

// A program folder with its introductory page.
