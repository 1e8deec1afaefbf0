#pragma once

// The teacher's summary of a group: one row per protocol, that is per student and lab, with who
// worked, when and where, what was done on each sheet, each sheet's results as the lab's own
// processing gives them, and what the teacher should look at (runs stopped before their end,
// damaged lines, a session never closed). Plain values: the scan makes them one file at a time,
// the table, the statistics and the CSV read them.

#include "ProtocolFormat.h"

#include <optional>
#include <vector>

namespace tvgroup {

inline const QString RasterLab = QStringLiteral("rasterbench");
inline const QString ColourLab = QStringLiteral("chromabench");
// The lab as the teacher knows it.
QString LabName(const QString &lab);

// A sheet of a lab: its page's key and its name in the summary.
struct SheetColumn {
    QString lab;
    QString page;
    QString title;
};
// Every sheet of both labs, the raster lab's first.
const std::vector<SheetColumn> &SheetColumns();

// A numeric result of a lab's sheet: its heading (with the unit) and, where there is one, the
// value the standard or the chart gives, which the group's plot marks.
struct ResultColumn {
    QString lab;
    QString title;
    std::optional<double> standard;
};
// Every result of both labs, the raster lab's first.
const std::vector<ResultColumn> &ResultColumns();

struct GroupRow {
    QString file; // the protocol's path within the folder scanned
    QString lab;
    QString student;
    QString group;
    QDateTime started;
    QString pc;
    // Per SheetColumns(): the live records of the sheet's page; empty for another lab's sheet.
    std::vector<std::optional<int>> sheetRecords;
    // Per ResultColumns(): the result, empty where the sheet gives none.
    std::vector<std::optional<double>> results;
    // The results no number holds: the 50 Hz threshold of each ended run, the chromaticity
    // points.
    QString runThresholds;
    QString points;
    // Flags.
    int unfinishedRuns = 0;
    std::vector<int> damagedLines;
    bool lastLineCut = false;
    bool notClosed = false;
    // The teacher's mark, kept beside the protocols (never in them).
    QString mark;
};

// The row of a protocol read from `file`; `pc` is the PC it was made on (the session line's
// host, or what the file's place tells).
GroupRow RowOf(const workbook::ProtocolReading &reading, const QString &file, const QString &pc);

// "нет" for a sheet without records, else the count.
QString SheetText(const std::optional<int> &records);
// The flags of a row in words, separated by "; "; empty when there is nothing to look at.
QString FlagsText(const GroupRow &row);

} // namespace tvgroup
