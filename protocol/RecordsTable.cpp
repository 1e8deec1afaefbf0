#include "RecordsTable.h"

#include "RecordsModel.h"

#include <QHeaderView>
#include <QTableView>

namespace workbook {

namespace {

// Sizes the № column for the widest number: the record numbers rise down the table, so it is
// the last row's. The other columns are sized from their first rows only (a page of thousands
// of records opens as fast as one of ten), which for the numbers cut "1024" to "1…".
void FitNumberColumn(QTableView *view)
{
    QHeaderView *header = view->horizontalHeader();
    const QAbstractItemModel *model = view->model();
    int width = header->sectionSizeHint(0);
    if (const int rows = model->rowCount(); rows > 0) {
        const int cell = view->sizeHintForIndex(model->index(rows - 1, 0)).width();
        width = std::max(width, cell + (view->showGrid() ? 1 : 0));
    }
    header->resizeSection(0, width);
}

} // namespace

QTableView *NewRecordsTable(Workbook *book, const QString &page, QWidget *parent)
{
    auto *view = new QTableView(parent);
    auto *model = new RecordsModel(book, page, view);
    view->setModel(model);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->verticalHeader()->hide();
    QHeaderView *header = view->horizontalHeader();
    header->setResizeContentsPrecision(50);
    header->setSectionResizeMode(QHeaderView::ResizeToContents);
    header->setSectionResizeMode(0, QHeaderView::Fixed);
    QObject::connect(model, &QAbstractItemModel::modelReset, view,
                     [view] { FitNumberColumn(view); });
    FitNumberColumn(view);
    return view;
}

} // namespace workbook
