#pragma once

// The table of a page's records as the protocol window and the sheets show it: whole rows
// selected, each column as wide as its heading and the values of its first rows, and the №
// column as wide as the largest number it holds wherever that row lies.

#include <QString>

class QTableView;
class QWidget;

namespace workbook {

class Workbook;

// A view of page `page`'s records in `book` (a RecordsModel of its own).
QTableView *NewRecordsTable(Workbook *book, const QString &page, QWidget *parent = nullptr);

} // namespace workbook
