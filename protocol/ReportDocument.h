#pragma once

// What a report of the protocol holds, as plain values: the session's header, then a section a
// sheet, each with its table, its results beside the values expected and its plots, and the
// teacher's mark to be written in by hand. The sheets fill it; ReportWriter lays it out on pages.

#include "Protocol.h"

#include <QImage>
#include <QSizeF>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

class QPainter;
class QRectF;

namespace workbook::report {

// A table: a name a column, then the rows of cell texts. The first `keys` columns name a row
// (its number and time, or a quantity): when the columns do not fit the page's width they go in
// parts, each with the key columns again on its left.
struct Table {
    QStringList headers;
    std::vector<QStringList> rows;
    int keys = 0;
    // Long texts wrap inside their cells, the columns narrowed to the page's width, instead of
    // the columns going in parts (a table of results in words).
    bool wrapped = false;
};

// A processed result: what it is, the value found, and where the sheet knows one, the value
// expected and the error in % (the difference over the expected value).
struct Result {
    QString quantity;
    QString value;
    QString expected;
    QString error;
};

// A plot: a picture, or a drawing made on the page (a trace in lines, sharp at any zoom), at a
// size in page units (96 to the inch; an A4 page's text is 714 wide). Plots of half the width or
// less go two to a row.
struct Figure {
    QImage picture;
    std::function<void(QPainter &, const QRectF &)> draw;
    QSizeF size;
    QString caption;
};

struct Section {
    QString title;
    QStringList notes; // lines under the title
    Table table;
    QString resultsTitle;
    QStringList resultLines; // results in sentences, above the results' table
    std::vector<Result> results;
    // More tables the processing gives, each under its title, after the results.
    std::vector<std::pair<QString, Table>> tables;
    std::vector<Figure> figures;
};

struct Document {
    QString title;
    QString subtitle;
    // The session: who, when, on what equipment; none for a sheet's report on its own.
    std::optional<SessionHeader> header;
    std::vector<Section> sections;
    // The field for the teacher's mark and signature, at the end.
    bool teacherField = false;
};

} // namespace workbook::report
