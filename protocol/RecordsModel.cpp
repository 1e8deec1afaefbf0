/*
 * Feeds a table view with one page's records. At each Changed of the book the model takes the
 * page's live records anew as pointers, works out the columns from them, and answers the view from
 * these two lists until the next reload. Columns are matched by field name alone, and the CSV uses
 * the same columns and the same conversion of values to text.
 */
#include "RecordsModel.h"

#include "Decimals.h"
#include "Workbook.h"

#include <QLocale>

#include <algorithm>

namespace workbook {

QString ShownValue(const QVariant &value, const QString &unit, const QLocale &locale)
{
    if (value.typeId() == QMetaType::Bool)
        return value.toBool() ? QStringLiteral("да") : QStringLiteral("нет");
    // A value that is not there comes out as an empty text, not as 0.
    if (value.typeId() == QMetaType::QString || !value.isValid())
        return value.toString();
    return ShownNumber(value.toDouble(), unit, locale);
}

QString FieldColumn::Heading() const
{
    return unit.isEmpty() ? name : QStringLiteral("%1, %2").arg(name, unit);
}

std::vector<FieldColumn> FieldColumns(std::span<const Record *const> records)
{
    std::vector<FieldColumn> columns;
    for (const Record *r : records)
        for (const std::vector<Field> *fields : {&r->settings, &r->answer})
            for (const Field &f : *fields) {
                const auto known =
                    std::find_if(columns.begin(), columns.end(),
                                 [&f](const FieldColumn &c) { return c.name == f.name; });
                // The first unit that is not empty stays: units "", "МГц", "кГц" met in turn under
                // one name leave the column in МГц.
                if (known == columns.end())
                    columns.push_back({f.name, f.unit});
                else if (known->unit.isEmpty())
                    known->unit = f.unit;
            }
    return columns;
}

QString ShownTime(const QDateTime &time)
{
    return ShownLocale().toString(time.time(), QStringLiteral("HH:mm:ss"));
}

RecordsModel::RecordsModel(Workbook *book, QString page, QObject *parent)
    : QAbstractTableModel(parent), book_(book), page_(std::move(page))
{
    connect(book_, &Workbook::Changed, this, [this] { reload(); });
    reload();
}

void RecordsModel::reload()
{
    // Rows and columns are replaced together inside one reset, so the view does not see new rows
    // under old columns; fields_ is worked out from the new rows_ and has to come second.
    beginResetModel();
    rows_ = book_->Current().Live(page_);
    fields_ = FieldColumns(rows_);
    endResetModel();
}

int RecordsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(rows_.size());
}

int RecordsModel::columnCount(const QModelIndex &parent) const
{
    // Two fixed columns, the number and the time, stand before the fields: column 2 is fields_[0].
    return parent.isValid() ? 0 : 2 + int(fields_.size());
}

QVariant RecordsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const Record &r = *rows_[std::size_t(index.row())];
    if (role == Qt::TextAlignmentRole)
        return int((index.column() == 1 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
    if (role != Qt::DisplayRole)
        return {};
    if (index.column() == 0)
        return QString::number(r.id); // a number, not a quantity: no group separator
    if (index.column() == 1)
        return ShownTime(r.time);
    const FieldColumn &column = fields_[std::size_t(index.column() - 2)];
    return ShownValue(r.Value(column.name), column.unit);
}

QVariant RecordsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    if (section == 0)
        return QStringLiteral("№");
    if (section == 1)
        return QStringLiteral("Время");
    if (section - 2 >= int(fields_.size()))
        return {};
    return fields_[std::size_t(section - 2)].Heading();
}

int RecordsModel::RecordId(int row) const
{
    // A row out of range, such as -1, gives 0.
    return row >= 0 && row < rowCount() ? rows_[std::size_t(row)]->id : 0;
}

} // namespace workbook
