/*
 * Turns a protocol into a Document of titles, tables, results and figures, with no page layout of
 * its own. ProtocolDocument finds the pages that have live records and makes one section of each,
 * through the page's own builder where `own` has one and through SheetSection otherwise.
 * SheetSection in turn takes its main table from RecordsTable and, for the flicker page, a cross
 * table from StripeCrossTable.
 */
#include "ProtocolReport.h"

#include "JudgementCharts.h"
#include "JudgementFields.h"
#include "JudgementResults.h"
#include "RecordsModel.h"
#include "ReportWriter.h"

#include <QLocale>

namespace workbook::report {

namespace {

// A judgement sheet's plot across the text.
constexpr QSize JudgementPlotSize(700, 340);

} // namespace

// Heights make the rows and levels the columns. cells[h] has to run parallel to heights[h] and
// hold one cell per level, in the order of `levels`, or the answers land under wrong headings.
Table StripeCrossTable(const StripeTable &stripes)
{
    Table t;
    t.keys = 1;
    t.headers << QStringLiteral("Черные / серые полосы, строк");
    for (int level : stripes.levels)
        t.headers << QString::number(level);
    for (std::size_t h = 0; h < stripes.heights.size(); ++h) {
        QStringList row{QStringLiteral("%1 / %2")
                            .arg(stripes.heights[h].blackLines)
                            .arg(stripes.heights[h].greyLines)};
        for (const StripeCell cell : stripes.cells[h])
            switch (cell) {
            // An untested combination still adds an empty cell, which keeps the later ones in
            // their columns.
            case StripeCell::None:
                row << QString();
                break;
            case StripeCell::Seen:
                row << QStringLiteral("да");
                break;
            case StripeCell::NotSeen:
                row << QStringLiteral("нет");
                break;
            case StripeCell::Both:
                row << QStringLiteral("да и нет");
                break;
            }
        t.rows.push_back(std::move(row));
    }
    return t;
}

// The columns are worked out from all live records of the page together, and each row then walks
// that same list, so values stay under their headings even where records differ in their fields.
Table RecordsTable(const Protocol &protocol, const QString &page)
{
    const std::vector<const Record *> records = protocol.Live(page);
    const std::vector<FieldColumn> fields = FieldColumns(records);
    Table t;
    t.keys = 2;
    t.headers << QStringLiteral("№") << QStringLiteral("Время");
    for (const auto &field : fields)
        t.headers << field.Heading();
    t.rows.reserve(records.size());
    for (const Record *r : records) {
        QStringList row{QString::number(r->id), ShownTime(r->time)};
        for (const auto &field : fields)
            row << ShownValue(r->Value(field.name), field.unit);
        t.rows.push_back(std::move(row));
    }
    return t;
}

// The record count is taken from the table just built, so it agrees with the rows shown. The
// stripe table and the figure are optional: no judged heights or no chart simply leaves them out.
Section SheetSection(const Protocol &protocol, const QString &page, const QString &title)
{
    Section s;
    s.title = title;
    s.table = RecordsTable(protocol, page);
    s.notes << QStringLiteral("Записей: %1").arg(s.table.rows.size());
    s.resultLines = judgement::RulesOf(page);
    for (const judgement::ResultRow &row : judgement::ResultsOf(protocol, page))
        s.results.push_back({row.quantity, row.value, {}, {}});
    if (page == judgement::Flicker25Page) {
        const StripeTable stripes =
            StripeFlickerTable(judgement::StripeJudgementsOf(protocol.Live(page)));
        if (!stripes.heights.empty())
            s.tables.push_back({QStringLiteral("Мерцания на ТВ видны: высота полос × "
                                               "интенсивность серых полос"),
                                StripeCrossTable(stripes)});
    }
    if (QChart *chart = judgement::ChartOf(protocol, page))
        s.figures.push_back(
            {ChartPicture(chart, JudgementPlotSize), {}, QSizeF(JudgementPlotSize), {}});
    return s;
}

// Sections follow the first live record of each page, not the order of the maps: records on pages
// B, A, B give the sections B, A.
Document ProtocolDocument(const Protocol &protocol, const std::map<QString, QString> &titles,
                          const std::map<QString, SheetReport> &own)
{
    Document d;
    d.title = QStringLiteral("Протокол лабораторной работы");
    d.subtitle = protocol.header.labTitle;
    d.header = protocol.header;
    d.teacherField = true;
    std::vector<QString> pages;
    for (const Record *r : protocol.Live())
        if (std::find(pages.begin(), pages.end(), r->page) == pages.end())
            pages.push_back(r->page);
    for (const QString &page : pages) {
        const auto title = titles.find(page);
        const auto sheet = own.find(page);
        Section s = sheet != own.end() ? sheet->second(protocol)
                                       : SheetSection(protocol, page,
                                                      title != titles.end() ? title->second : page);
        // A builder may leave its title empty; the page's title is filled in here, or the page key
        // if `titles` lacks it.
        if (s.title.isEmpty())
            s.title = title != titles.end() ? title->second : page;
        d.sections.push_back(std::move(s));
    }
    // Keeps the document from being empty when there are no live records.
    if (pages.empty())
        d.sections.push_back({QStringLiteral("Записей нет"),
                              {QStringLiteral("В протоколе пока нет ни одной записи.")}});
    return d;
}

} // namespace workbook::report
