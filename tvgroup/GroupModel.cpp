/*
 * Presents the group's rows as a flat table and filters them by group, lab and date. SetRows
 * stores the rows and computes each result column's statistics once; data() then answers by
 * finding which block of columns the index falls in and, for results, whether the row is listed as
 * far from the group. Only the mark can be edited, through setData. GroupFilter reads the model's
 * rows directly instead of going through roles.
 */
#include "GroupModel.h"

#include "Decimals.h"
#include "GroupCsv.h"

#include <QBrush>

#include <algorithm>

namespace tvgroup {

namespace {

// The columns: the row's head, then the sheets, the results, the texts, the flags and the mark.
constexpr int HeadColumns = 6;
// Each block starts where the one before it ends, so a new sheet or result moves the later columns
// by itself. With 9 sheets and 18 results the results start at 15, the texts at 33, and the mark
// is column 36.
int SheetsAt() { return HeadColumns; }
int ResultsAt() { return SheetsAt() + int(SheetColumns().size()); }
int TextsAt() { return ResultsAt() + int(ResultColumns().size()); }

} // namespace

void GroupModel::SetRows(std::vector<GroupRow> rows)
{
    // The rows and their statistics change inside one reset, so views never see new rows with old
    // statistics. The far lists hold positions in rows_, so reordering rows_ would need the
    // statistics computed again.
    beginResetModel();
    rows_ = std::move(rows);
    stats_.clear();
    for (std::size_t c = 0; c < ResultColumns().size(); ++c)
        stats_.push_back(StatsOf(rows_, c));
    endResetModel();
}

int GroupModel::FlagsColumn() const { return TextsAt() + 2; }
int GroupModel::MarkColumn() const { return TextsAt() + 3; }

int GroupModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(rows_.size());
}

int GroupModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : MarkColumn() + 1;
}

bool GroupModel::far(std::size_t row, std::size_t result) const
{
    // `result` counts from the first result column, not from the table's first column.
    const std::vector<std::size_t> &f = stats_[result].far;
    return std::find(f.begin(), f.end(), row) != f.end();
}

QVariant GroupModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const std::size_t r = std::size_t(index.row());
    const GroupRow &row = rows_[r];
    const int c = index.column();
    // Text columns answer the sort and edit roles with their display text; the date, sheet and
    // result cells treat SortRole separately.
    const bool display = role == Qt::DisplayRole || role == Qt::EditRole || role == SortRole;
    if (c < HeadColumns) {
        if (!display)
            return role == Qt::BackgroundRole && !FlagsText(row).isEmpty()
                       ? QVariant(QBrush(QColor(255, 245, 200)))
                       : QVariant();
        switch (c) {
        case 0:
            return row.student;
        case 1:
            return row.group;
        case 2:
            return LabName(row.lab);
        case 3:
            return role == SortRole
                       ? QVariant(row.started)
                       : QVariant(row.started.toString(QStringLiteral("dd.MM.yyyy HH:mm")));
        case 4:
            return row.pc;
        default:
            return row.file;
        }
    }
    if (c < ResultsAt()) {
        const std::optional<int> &records = row.sheetRecords[std::size_t(c - SheetsAt())];
        // A sheet of another lab sorts as -1, below a sheet of the row's own lab with 0 records,
        // so the two stay apart.
        if (role == SortRole)
            return records ? QVariant(*records) : QVariant(-1);
        return role == Qt::DisplayRole ? QVariant(SheetText(records)) : QVariant();
    }
    if (c < TextsAt()) {
        const std::size_t result = std::size_t(c - ResultsAt());
        const std::optional<double> &v = row.results[result];
        // The bare number is given for sorting, since as text "10" would come before "9".
        if (role == SortRole)
            return v ? QVariant(*v) : QVariant();
        if (role == Qt::DisplayRole)
            return v ? QVariant(workbook::ShownNumber(*v, {})) : QVariant();
        const bool isFar = v && far(r, result);
        if (role == FarRole)
            return isFar;
        if (role == Qt::BackgroundRole && isFar)
            return QBrush(QColor(255, 190, 190));
        if (role == Qt::ToolTipRole && isFar)
            return QStringLiteral("Дальше двух стандартных отклонений от среднего группы");
        return {};
    }
    // Together with the head columns' branch above, this colours the head cells and the flags cell
    // of a flagged row; sheet and result cells keep their own look.
    if (!display)
        return c == FlagsColumn() && role == Qt::BackgroundRole && !FlagsText(row).isEmpty()
                   ? QVariant(QBrush(QColor(255, 245, 200)))
                   : QVariant();
    switch (c - TextsAt()) {
    case 0:
        return row.runThresholds;
    case 1:
        return row.points;
    case 2:
        return FlagsText(row);
    default:
        return row.mark;
    }
}

QVariant GroupModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Row numbers and the other header roles come from the base class.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    const QStringList headings = SummaryHeadings();
    return section < headings.size() ? headings[section] : QString();
}

Qt::ItemFlags GroupModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.column() == MarkColumn())
        f |= Qt::ItemIsEditable;
    return f;
}

bool GroupModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // An invalid index has column -1, so this test turns it away before rows_ is indexed.
    if (role != Qt::EditRole || index.column() != MarkColumn())
        return false;
    const QString mark = value.toString().trimmed();
    GroupRow &row = rows_[std::size_t(index.row())];
    // Entering the same mark again counts as accepted but emits nothing, so listeners of
    // MarkChanged hear only of real changes. The comparison is made after trimming: " 5 " over "5"
    // is no change.
    if (row.mark == mark)
        return true;
    row.mark = mark;
    emit dataChanged(index, index);
    emit MarkChanged();
    return true;
}

void GroupFilter::SetFilter(const QString &group, const QString &lab, QDate from, QDate to)
{
    group_ = group;
    lab_ = lab;
    from_ = from;
    to_ = to;
    invalidateFilter();
}

bool GroupFilter::filterAcceptsRow(int row, const QModelIndex &parent) const
{
    // The source must be a GroupModel itself; with another model, a proxy in between included,
    // every row passes.
    const auto *model = qobject_cast<const GroupModel *>(sourceModel());
    if (!model || parent.isValid())
        return true;
    const GroupRow &r = model->Rows()[std::size_t(row)];
    const QDate date = r.started.date();
    // Both date bounds are inclusive and compare the day alone, so a session begun at 23:59 on the
    // last day still passes.
    return (group_.isEmpty() || r.group == group_) && (lab_.isEmpty() || r.lab == lab_) &&
           (!from_.isValid() || date >= from_) && (!to_.isValid() || date <= to_);
}

} // namespace tvgroup
