#pragma once

// The summary as a table: a row per student and lab with the CSV's columns, results far from the
// group's in red, rows with flags in yellow, the teacher's mark editable; and the filter of the
// rows shown by group, lab and date.

#include "GroupRows.h"
#include "GroupStats.h"

#include <QAbstractTableModel>
#include <QDate>
#include <QSortFilterProxyModel>

namespace tvgroup {

class GroupModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    // The role the proxy sorts by: numbers as numbers, dates as dates.
    static constexpr int SortRole = Qt::UserRole;
    // Whether a result cell is far from the group (bool).
    static constexpr int FarRole = Qt::UserRole + 1;

    using QAbstractTableModel::QAbstractTableModel;

    void SetRows(std::vector<GroupRow> rows);
    const std::vector<GroupRow> &Rows() const { return rows_; }
    int MarkColumn() const;
    int FlagsColumn() const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;

signals:
    void MarkChanged();

private:
    bool far(std::size_t row, std::size_t result) const;

    std::vector<GroupRow> rows_;
    std::vector<ResultStats> stats_; // per result column
};

// The rows of one group, one lab, within dates; an empty group or lab, or a null date, lets all
// through.
class GroupFilter : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;
    void SetFilter(const QString &group, const QString &lab, QDate from, QDate to);

protected:
    bool filterAcceptsRow(int row, const QModelIndex &parent) const override;

private:
    QString group_, lab_;
    QDate from_, to_;
};

} // namespace tvgroup
