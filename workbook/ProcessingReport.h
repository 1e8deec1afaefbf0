#pragma once

// The report of the processing window as a PDF: the measurement sheet, the slopes and the
// luminance shares beside the standard's, the two plots and the trace of a TV line.

#include "ProcessingWindow.h"

class ProcessingCharts;
class ProcessingModel;

struct ReportContent {
    const ProcessingModel *model = nullptr;
    ProcessingCharts *charts = nullptr;
    ReportTrace trace;
};

// Writes the report, replacing the file as a whole; a failure raises an Exception naming the
// file.
void WriteProcessingReport(const QString &fileName, const ReportContent &content);

// The report's lines on the luminance shares, as its text holds them ("cR = 0,2990 ...").
QStringList ShareLines(const ProcessingModel &model);
