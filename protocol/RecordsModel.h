#pragma once

// The records of one page of the protocol as a table: one row a record (deleted ones left
// out), its number and time, then a column for every setting and every part of the answer
// the page's records hold, named with its unit. Numbers are shown in Russian (ShownLocale).

#include "Decimals.h"
#include "Protocol.h"

#include <QAbstractTableModel>
#include <QLocale>

#include <span>

namespace workbook {

class Workbook;

// A column of a table of records: a field's name and unit (the unit any of its records gives:
// the bandwidth page's cut-off is in МГц, though its unfiltered picture's is the text
// "Оригинал", without one).
struct FieldColumn {
    QString name;
    QString unit;
    // "name, unit", or the name of a field without a unit.
    QString Heading() const;
};
// The columns of the fields that `records` hold, in the order the records first hold them.
std::vector<FieldColumn> FieldColumns(std::span<const Record *const> records);

class RecordsModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    RecordsModel(Workbook *book, QString page, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // The id of the record on row `row`.
    int RecordId(int row) const;
    const QString &Page() const { return page_; }

private:
    void reload();

    Workbook *book_;
    QString page_;
    std::vector<const Record *> rows_;
    std::vector<FieldColumn> fields_;
};

// A record's time as a table shows it ("14:05:31").
QString ShownTime(const QDateTime &time);

// A field's value as a table shows it: a number in `locale` (Russian) with its unit's decimals
// (ShownNumber), yes/no as "да"/"нет", a text as it is. In FileLocale, as files hold it.
QString ShownValue(const QVariant &value, const QString &unit = {},
                   const QLocale &locale = ShownLocale());

} // namespace workbook
