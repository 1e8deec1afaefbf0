#pragma once

// A judgement sheet as the protocol window shows it in its page's tab: the page's records (a
// table the window gives), under them the processed results and the plot, all following the
// session's book as records are made, deleted and brought back.

#include "JudgementResults.h"

#include <QAbstractTableModel>
#include <QWidget>

#include <vector>

class QChartView;
class QTableView;

namespace workbook {

class Workbook;

// The results of a sheet as a table: what, and the result.
class ResultsModel : public QAbstractTableModel
{
public:
    explicit ResultsModel(QObject *parent = nullptr) : QAbstractTableModel(parent) {}
    void SetRows(std::vector<judgement::ResultRow> rows);
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    std::vector<judgement::ResultRow> rows_;
};

class JudgementSheetView : public QWidget
{
    Q_OBJECT
public:
    // The sheet of page `page` of `book`; `records` (the window's table of the page's records,
    // or null) goes on top.
    JudgementSheetView(Workbook *book, QString page, QWidget *records = nullptr,
                       QWidget *parent = nullptr);

    QTableView *Results;
    ResultsModel *ResultRows;
    QChartView *Plot;

    // Works the results and the plot out again from the book.
    void Refresh();

private:
    Workbook *book_;
    QString page_;
};

// The tab caption of a judgement page's sheet.
QString JudgementSheetTitle(const QString &page);

} // namespace workbook
