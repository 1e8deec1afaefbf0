#pragma once

// The luminance sheet in a report: the measurement sheet, the slopes and the luminance shares
// beside the standard's with the error in %, the two plots and the trace of a TV line. The
// processing window's report is this sheet alone; the protocol's report has it as a section.

#include "ProcessingWindow.h"
#include "ReportDocument.h"

class ProcessingCharts;
class ProcessingModel;

struct ReportContent {
    const ProcessingModel *model = nullptr;
    ProcessingCharts *charts = nullptr;
    ReportTrace trace;
};

// The sheet's section of a report.
workbook::report::Section LuminanceSection(const ReportContent &content);

// Writes the processing window's report, replacing the file as a whole; a failure raises an
// Exception naming the file.
void WriteProcessingReport(const QString &fileName, const ReportContent &content);

// The report's lines on the luminance shares, as its text holds them ("cR = 0,2990 ...").
QStringList ShareLines(const ProcessingModel &model);
