#pragma once

// Saving the scope's trace: the picture as PNG, the samples as CSV (the text tvline prints).

#include "LineSignal.h"

#include <QImage>
#include <QString>

#include <span>

namespace linescope {

enum class TraceFormat { Png, Csv };

// The format a chosen file name asks for: its suffix (.png or .csv, any case), else the
// filter the file dialog had chosen; `fileName` then gets that suffix.
TraceFormat FormatForName(QString &fileName, TraceFormat chosenFilter);

// Both replace the file as a whole or leave it untouched; a failure raises an Exception
// naming the file.
void SaveTracePng(const QString &fileName, const QImage &picture);
void SaveTraceCsv(const QString &fileName, std::span<const tvsignal::LineSample> samples);

} // namespace linescope
