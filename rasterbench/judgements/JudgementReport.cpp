/*
 * Builds a judgement sheet's report section by adding to the general one made from the page's
 * records. The rules and results come first, then the stripe table for the 25 Hz page alone, then
 * the plot if the page has one. SheetReports wraps this in one function per page, so a section is
 * worked out from the protocol passed at the time of the call.
 */
#include "JudgementReport.h"

#include "JudgementCharts.h"
#include "JudgementFields.h"
#include "JudgementResults.h"
#include "ReportCharts.h"

namespace workbook::report {

Table StripeCrossTable(const StripeTable &stripes)
{
    Table t;
    t.keys = 1;
    // The first header names the row's key column; the levels follow in the order of the cells, so
    // headers and cells line up.
    t.headers << QStringLiteral("Черные / серые полосы, строк");
    for (int level : stripes.levels)
        t.headers << QString::number(level);
    for (std::size_t h = 0; h < stripes.heights.size(); ++h) {
        QStringList row{QStringLiteral("%1 / %2")
                            .arg(stripes.heights[h].blackLines)
                            .arg(stripes.heights[h].greyLines)};
        for (const StripeCell cell : stripes.cells[h])
            switch (cell) {
            case StripeCell::None:
                // An empty text still has to be added: skipping it would shift the row's later
                // answers under the wrong levels.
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

} // namespace workbook::report

namespace workbook::judgement {

namespace {

// A judgement sheet's plot across the text.
constexpr QSize JudgementPlotSize(700, 340);

} // namespace

report::Section SheetSection(const Protocol &protocol, const QString &page)
{
    // The title is the page's, given by the report.
    report::Section s = report::SheetSection(protocol, page, {});
    s.resultLines = RulesOf(page);
    for (const ResultRow &row : ResultsOf(protocol, page))
        s.results.push_back({row.quantity, row.value, {}, {}});
    if (page == Flicker25Page) {
        // Works from the page's live records, as the results do. With no judgement made on the TV
        // there are no rows, and the table is left out.
        const StripeTable stripes = StripeFlickerTable(StripeJudgementsOf(protocol.Live(page)));
        if (!stripes.heights.empty())
            s.tables.push_back({QStringLiteral("Мерцания на ТВ видны: высота полос × "
                                               "интенсивность серых полос"),
                                report::StripeCrossTable(stripes)});
    }
    // A null chart means there is nothing to plot, and the section then gets no figure.
    if (QChart *chart = ChartOf(protocol, page))
        s.figures.push_back(
            {report::ChartPicture(chart, JudgementPlotSize), {}, QSizeF(JudgementPlotSize), {}});
    return s;
}

std::map<QString, report::SheetReport> SheetReports()
{
    std::map<QString, report::SheetReport> reports;
    // The lambda copies the page key, so the stored functions do not depend on the loop's
    // variable.
    for (const QString &page : {MotionPage, Flicker50Page, Flicker25Page, TestChartPage,
                                GradationsPage, BandwidthPage, BarsPage})
        reports[page] = [page](const Protocol &protocol) { return SheetSection(protocol, page); };
    return reports;
}

} // namespace workbook::judgement
