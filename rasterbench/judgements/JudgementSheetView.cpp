/*
 * Shows a page's results and plot under its records and keeps them in step with the book. The
 * constructor builds the table model, the results view and the chart view, then ties the book's
 * Changed signal to Refresh. Refresh recalculates everything from the current protocol instead of
 * patching what is shown, so it can be called at any time once the widgets exist. ResultsModel
 * only holds the finished rows for the table.
 */
#include "JudgementSheetView.h"

#include "JudgementCharts.h"
#include "JudgementFields.h"
#include "Workbook.h"

#include <QChart>
#include <QChartView>
#include <QHeaderView>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

namespace workbook {

void ResultsModel::SetRows(std::vector<judgement::ResultRow> rows)
{
    // The rows must be swapped between the two reset calls: attached views then drop their old
    // indexes and read the new row count.
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

int ResultsModel::rowCount(const QModelIndex &parent) const
{
    // A table's cells have no children, so a valid parent has no rows; columnCount follows the
    // same rule.
    return parent.isValid() ? 0 : int(rows_.size());
}

int ResultsModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : 2; }

QVariant ResultsModel::data(const QModelIndex &index, int role) const
{
    // Other roles get an empty value, which leaves fonts, colours and alignment to the view.
    if (role != Qt::DisplayRole || !index.isValid())
        return {};
    const judgement::ResultRow &row = rows_[std::size_t(index.row())];
    return index.column() == 0 ? row.quantity : row.value;
}

QVariant ResultsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal)
        return {};
    return section == 0 ? QStringLiteral("Результат обработки") : QStringLiteral("Значение");
}

JudgementSheetView::JudgementSheetView(Workbook *book, QString page, QWidget *records,
                                       QWidget *parent)
    : QWidget(parent), book_(book), page_(std::move(page))
{
    // Uses the member, since the parameter page has already been moved from.
    setObjectName(QStringLiteral("JudgementSheet_") + page_);
    auto *split = new QSplitter(Qt::Vertical, this);
    // The splitter becomes the parent of the records table. Without one, the results are simply
    // the top part.
    if (records)
        split->addWidget(records);
    ResultRows = new ResultsModel(this);
    Results = new QTableView(split);
    Results->setModel(ResultRows);
    // The wording takes the spare width, while the value column stays as wide as its contents.
    Results->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    Results->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    Results->verticalHeader()->hide();
    split->addWidget(Results);
    Plot = new QChartView(split);
    Plot->setRenderHint(QPainter::Antialiasing);
    Plot->setMinimumHeight(260);
    split->addWidget(Plot);
    // The records and the plot take the room; the results are a few lines.
    for (int i = 0; i < split->count(); ++i)
        split->setStretchFactor(i, split->widget(i) == Results ? 1 : 3);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(split);
    // Connected with this view as receiver, so Qt drops the connection when the view is destroyed.
    connect(book_, &Workbook::Changed, this, &JudgementSheetView::Refresh);
    // Fills the view at once, without waiting for the first change. It has to come last, as
    // Refresh uses the model and the chart view made above.
    Refresh();
}

void JudgementSheetView::Refresh()
{
    ResultRows->SetRows(judgement::ResultsOf(book_->Current(), page_));
    QChart *chart = judgement::ChartOf(book_->Current(), page_);
    // A page with nothing to plot hides the chart view, leaving its room to the other parts.
    Plot->setVisible(chart != nullptr);
    // setChart gives the view ownership of the new chart and releases the previous one to the
    // caller. So the old chart is fetched before the swap and deleted after it; otherwise every
    // change of the book would leak a chart.
    QChart *old = Plot->chart();
    Plot->setChart(chart ? chart : new QChart);
    delete old;
}

QString JudgementSheetTitle(const QString &page)
{
    namespace f = judgement;
    static const std::pair<QString, QString> titles[] = {
        {f::MotionPage, QStringLiteral("Передача движения")},
        {f::Flicker50Page, QStringLiteral("Мерцания 50 Гц")},
        {f::Flicker25Page, QStringLiteral("Мерцания 25 Гц")},
        {f::TestChartPage, QStringLiteral("Испытательная таблица")},
        {f::BarsPage, QStringLiteral("Вертикальные полосы")},
        {f::GradationsPage, QStringLiteral("Градации яркости")},
        {f::BandwidthPage, QStringLiteral("Полоса частот")},
    };
    for (const auto &[key, title] : titles)
        if (key == page)
            return title;
    // A page not in the list is captioned with its own key.
    return page;
}

} // namespace workbook
