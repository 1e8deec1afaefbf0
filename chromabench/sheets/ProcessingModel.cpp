/*
 * Presents the measurement sheet as an editable table, one column per test colour, with typed rows
 * above computed ones. The cell texts in columns_ are the source; compute() derives the
 * measurements, the results and the fit from them, and the accessors read those. Edits change
 * columns_ first, then recompute, then announce it through dataChanged and Recomputed, on which
 * anything that shows the results can rely. An edit from a view enters by setData, which also
 * calls Typed; changes made by the program go round that callback.
 */
#include "ProcessingModel.h"

#include "Decimals.h"

#include <QBrush>
#include <QColor>
#include <QLocale>
#include <QPixmap>

#include <cmath>

using namespace processing;

namespace {

struct RowName {
    QString title;
    QString tip;
};

// Indexed by row number, so the entries must keep the order of the rows: the typed ones first,
// then the computed ones in the order of the values array in data().
const RowName RowNames[ProcessingModel::RowCount] = {
    {QStringLiteral("R"), QStringLiteral("Красная составляющая цвета, 0…255")},
    {QStringLiteral("G"), QStringLiteral("Зелёная составляющая цвета, 0…255")},
    {QStringLiteral("B"), QStringLiteral("Синяя составляющая цвета, 0…255")},
    {QStringLiteral("Uн, В — нижний уровень"),
     QStringLiteral("Нижний уровень сигнала цветности по осциллографу, В над уровнем гашения")},
    {QStringLiteral("Uв, В — верхний уровень"),
     QStringLiteral("Верхний уровень сигнала цветности по осциллографу, В над уровнем гашения")},
    {QStringLiteral("EY, В = (Uв + Uн) / 2"),
     QStringLiteral("Уровень яркости: середина между верхним и нижним уровнями")},
    {QStringLiteral("ER−Y, В"),
     QStringLiteral("Цветоразностный сигнал R − Y по R, G, B (255 соответствует 0,7 В)")},
    {QStringLiteral("EB−Y, В"),
     QStringLiteral("Цветоразностный сигнал B − Y по R, G, B (255 соответствует 0,7 В)")},
    {QStringLiteral("EC расч., В"), QStringLiteral("Амплитуда сигнала цветности, рассчитанная: "
                                                   "(0,769·ER−Y² + 0,243·EB−Y²)^½")},
    {QStringLiteral("EC изм., В = (Uв − Uн) / 2"),
     QStringLiteral("Амплитуда сигнала цветности, измеренная: половина размаха")},
};

} // namespace

// A missing value shows as a dash. The standard shares add up to 1, so a grey's colour differences
// are zero but for rounding, which can leave a tiny negative number.
QString SheetNumber(const std::optional<double> &v)
{
    // -0.00004 would show as "-0,0000".
    return v ? QLocale().toString(std::abs(*v) < 5e-5 ? 0.0 : *v, 'f', 4) : QStringLiteral("—");
}

ProcessingModel::ProcessingModel(QObject *parent) : QAbstractTableModel(parent)
{
    columns_ = TestColours();
    compute();
}

// A table's cells have no children, so a valid parent has no rows; columnCount follows the same
// rule.
int ProcessingModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : RowCount;
}

int ProcessingModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(columns_.size());
}

QVariant ProcessingModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.column() >= columnCount())
        return {};
    const std::size_t c = std::size_t(index.column());
    const int row = index.row();
    if (row < TypedRows) {
        const QString &text = columns_[c][std::size_t(row)];
        // The text is kept as typed even when it cannot be used; the reading only decides the
        // colours and whether the tip explains the problem or the row.
        const CellReading reading = ReadCell(text, row);
        const bool bad = !reading.problem.isEmpty();
        switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            return text;
        case Qt::ToolTipRole:
            return bad ? reading.problem : RowNames[row].tip;
        case Qt::BackgroundRole:
            return bad ? QVariant(QBrush(QColor(255, 196, 196))) : QVariant();
        case Qt::ForegroundRole:
            return bad ? QVariant(QBrush(QColor(160, 0, 0))) : QVariant();
        case Qt::TextAlignmentRole:
            return int(Qt::AlignRight | Qt::AlignVCenter);
        default:
            return {};
        }
    }
    // compute() keeps one result per column in column order, which makes this index valid whenever
    // the column is. Row TypedRows takes values[0], the luminance level.
    const ColourResults &r = results_[c];
    const std::optional<double> values[] = {r.luminance, r.redDifference, r.blueDifference,
                                            r.computedAmplitude, r.measuredAmplitude};
    switch (role) {
    case Qt::DisplayRole:
        return SheetNumber(values[row - TypedRows]);
    case Qt::ToolTipRole:
        return RowNames[row].tip;
    case Qt::BackgroundRole:
        return QBrush(QColor(236, 240, 246));
    case Qt::TextAlignmentRole:
        return int(Qt::AlignRight | Qt::AlignVCenter);
    default:
        return {};
    }
}

// Typed is called only after a real change: setCell refuses an unchanged text, so opening a cell
// and leaving it as it was reports nothing. The callback runs once the sheet is recomputed and
// gets the trimmed text that was stored.
bool ProcessingModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !setCell(index, value.toString().trimmed()))
        return false;
    if (Typed)
        Typed(index.column(), index.row(), value.toString().trimmed());
    return true;
}

// The way in for single cells, shared by setData and Record. It turns down computed rows and
// returns false when the text stays the same, without a signal or a recomputation.
bool ProcessingModel::setCell(const QModelIndex &index, const QString &text)
{
    if (!index.isValid() || index.row() >= TypedRows || index.column() >= columnCount())
        return false;
    QString &cell = columns_[std::size_t(index.column())][std::size_t(index.row())];
    if (cell == text)
        return false;
    cell = text;
    emit dataChanged(index, index);
    if (index.row() <= RowB)
        emit headerDataChanged(Qt::Horizontal, index.column(), index.column());
    recompute();
    return true;
}

QVariant ProcessingModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Vertical) {
        if (section < 0 || section >= RowCount)
            return {};
        if (role == Qt::DisplayRole)
            return RowNames[section].title;
        if (role == Qt::ToolTipRole)
            return RowNames[section].tip;
        return {};
    }
    if (section < 0 || section >= columnCount())
        return {};
    if (role == Qt::DisplayRole)
        return QString::number(section + 1);
    if (role == Qt::ToolTipRole)
        return QStringLiteral("Цвет %1").arg(section + 1);
    if (role == Qt::DecorationRole) {
        // A swatch of the colour, when its R, G, B are known.
        const ColourMeasurement &m = measured_[std::size_t(section)];
        // Without all three channels there is no colour to show, and the header keeps its number
        // alone.
        if (!(m.rgb[0] && m.rgb[1] && m.rgb[2]))
            return {};
        QPixmap swatch(14, 14);
        swatch.fill(QColor(int(std::lround(*m.rgb[0])), int(std::lround(*m.rgb[1])),
                           int(std::lround(*m.rgb[2]))));
        return swatch;
    }
    return {};
}

Qt::ItemFlags ProcessingModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    const Qt::ItemFlags shown = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Computed cells can be selected and copied from but not edited, in line with the row check in
    // setCell.
    return index.row() < TypedRows ? shown | Qt::ItemIsEditable : shown;
}

// Accepts column == columnCount(), which appends. The new columns start with empty cells, and
// recompute() runs after endInsertColumns because its dataChanged names cells up to the new last
// column.
bool ProcessingModel::insertColumns(int column, int count, const QModelIndex &parent)
{
    if (parent.isValid() || column < 0 || column > columnCount() || count <= 0)
        return false;
    beginInsertColumns(parent, column, column + count - 1);
    columns_.insert(columns_.begin() + column, std::size_t(count), SheetColumn{});
    // The views ask for the new columns' headers inside endInsertColumns: the
    // computed values must already have them.
    compute();
    endInsertColumns();
    recompute();
    return true;
}

bool ProcessingModel::removeColumns(int column, int count, const QModelIndex &parent)
{
    if (parent.isValid() || column < 0 || count <= 0 || column + count > columnCount())
        return false;
    beginRemoveColumns(parent, column, column + count - 1);
    columns_.erase(columns_.begin() + column, columns_.begin() + column + count);
    // Must come before endRemoveColumns, as views may read headers and cells there; measured_ and
    // results_ would otherwise still hold the removed columns and be shifted against columns_.
    compute();
    endRemoveColumns();
    recompute();
    return true;
}

// The reset makes the views read everything again, so only Recomputed is emitted here, not
// dataChanged.
void ProcessingModel::SetColumns(std::vector<SheetColumn> columns)
{
    beginResetModel();
    columns_ = std::move(columns);
    compute();
    endResetModel();
    emit Recomputed();
}

// Clears both levels of every column and keeps the colours. The cells are changed together and
// recomputed once, where setCell would recompute the sheet for each of them.
void ProcessingModel::ClearLevels()
{
    for (SheetColumn &c : columns_) {
        c[RowLower].clear();
        c[RowUpper].clear();
    }
    // An empty sheet has no valid index to name.
    if (!columns_.empty())
        emit dataChanged(index(RowLower, 0), index(RowUpper, columnCount() - 1));
    recompute();
}

// Puts a measurement into the first column with the same R, G, B, or appends a column for it, and
// returns that column. Measuring a colour again therefore replaces its levels. It goes through
// setCell, not setData, so Typed is not called.
int ProcessingModel::Record(int r, int g, int b, double lowerVolts, double upperVolts)
{
    int found = -1;
    for (int c = 0; c < columnCount() && found < 0; ++c) {
        const ColourMeasurement &m = measured_[std::size_t(c)];
        // An empty optional never equals a number, so a column with a missing channel is not
        // matched.
        if (m.rgb[0] == double(r) && m.rgb[1] == double(g) && m.rgb[2] == double(b))
            found = c;
    }
    if (found < 0) {
        found = columnCount();
        // Goes first: setCell refuses an index beyond the last column.
        insertColumns(found, 1);
        setCell(index(RowR, found), QString::number(r));
        setCell(index(RowG, found), QString::number(g));
        setCell(index(RowB, found), QString::number(b));
    }
    // Written with the user's decimal separator, like a typed cell, and to a fixed number of
    // decimals; a level that gives the same text as before changes nothing.
    setCell(index(RowLower, found), QLocale().toString(lowerVolts, 'f', workbook::VoltsDecimals));
    setCell(index(RowUpper, found), QLocale().toString(upperVolts, 'f', workbook::VoltsDecimals));
    return found;
}

// For use once the views know the current columns, since it names cells by index. Recomputed is
// emitted even for an empty sheet, so that listeners can clear what they show.
void ProcessingModel::recompute()
{
    compute();
    if (!columns_.empty())
        emit dataChanged(index(TypedRows, 0), index(RowCount - 1, columnCount() - 1));
    emit Recomputed();
}

// Rebuilds everything from the cell texts and emits nothing, so it can run between the begin and
// end calls of an insertion, removal or reset. The fit covers all colours, so one changed cell can
// move every slope.
void ProcessingModel::compute()
{
    measured_.clear();
    results_.clear();
    for (const SheetColumn &c : columns_) {
        measured_.push_back(MeasurementOf(c));
        results_.push_back(ProcessColour(measured_.back()));
    }
    fit_ = FitLuminance(measured_);
}
