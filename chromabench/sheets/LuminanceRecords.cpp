/*
 * Writes actions on the luminance sheet as record fields and rebuilds the sheet from such records.
 * The functions returning RecordFields and SheetReplay::Apply are two halves of one format: they
 * share the field names and action words below. Replay starts from the test colours and applies
 * records one after another, so they must come in the order in which they were made. A colour
 * index speeds up finding the column of a measurement and is rebuilt lazily after other changes.
 */
#include "LuminanceRecords.h"

#include "Decimals.h"

#include <QLocale>

#include <algorithm>

namespace processing {

namespace {

using workbook::Field;
using workbook::Record;

// The names under which the records keep their values (as a student reads them in the
// protocol's table).
const QString Action = QStringLiteral("действие");
// These names are both written into records and looked up by Apply. Changing one makes records
// already saved under the old name replay differently.
const QString ColumnName = QStringLiteral("цвет №");
const QString CellName = QStringLiteral("ячейка");
const QString TextName = QStringLiteral("введено");
const QString FileName = QStringLiteral("файл");
// The action word alone decides which branch of Apply runs, so the words must stay distinct.
const QString Measured = QStringLiteral("измерено на ТВ (F5)");
const QString Typed = QStringLiteral("введено в таблицу");
const QString Added = QStringLiteral("добавлен цвет");
const QString Removed = QStringLiteral("удалён цвет");
const QString Cleared = QStringLiteral("уровни стёрты");
const QString Opened = QStringLiteral("открыта таблица");
// Indexed by sheet row, so the order must follow the row numbering of SheetColumn.
const QString CellKeys[TypedRows] = {QStringLiteral("R"), QStringLiteral("G"), QStringLiteral("B"),
                                     QStringLiteral("Uн"), QStringLiteral("Uв")};

QString LevelText(double volts) { return QLocale().toString(volts, 'f', workbook::VoltsDecimals); }

} // namespace

// No column number is kept: replay finds the column by its colour, or appends one.
RecordFields MeasuredFields(int r, int g, int b, double lowerVolts, double upperVolts)
{
    return {
        {{QStringLiteral("R"), r, {}}, {QStringLiteral("G"), g, {}}, {QStringLiteral("B"), b, {}}},
        {{QStringLiteral("Uн"), lowerVolts, QStringLiteral("В")},
         {QStringLiteral("Uв"), upperVolts, QStringLiteral("В")},
         {Action, Measured, {}}}};
}

RecordFields TypedFields(int column, int row, const QString &text)
{
    // Columns count from 0 in code and from 1 in records, so column 2 is stored as 3. The row
    // indexes CellKeys unchecked and must lie within 0..TypedRows - 1.
    return {{{ColumnName, column + 1, {}}, {CellName, CellKeys[row], {}}},
            {{TextName, text, {}}, {Action, Typed, {}}}};
}

RecordFields ColumnAddedFields(int column)
{
    return {{{ColumnName, column + 1, {}}}, {{Action, Added, {}}}};
}

RecordFields ColumnRemovedFields(int column)
{
    return {{{ColumnName, column + 1, {}}}, {{Action, Removed, {}}}};
}

RecordFields LevelsClearedFields() { return {{}, {{Action, Cleared, {}}}}; }

RecordFields SheetOpenedFields(const QString &fileName, const std::vector<SheetColumn> &columns)
{
    RecordFields f{{{FileName, fileName, {}}}, {{Action, Opened, {}}}};
    // Each cell by its column and row: "3.Uв".
    for (std::size_t c = 0; c < columns.size(); ++c)
        for (int row = 0; row < TypedRows; ++row)
            if (!columns[c][std::size_t(row)].isEmpty())
                f.answer.push_back({QStringLiteral("%1.%2").arg(c + 1).arg(CellKeys[row]),
                                    columns[c][std::size_t(row)],
                                    {}});
    // The count is stored separately because a column with no filled cell leaves no other trace in
    // the record.
    f.settings.push_back({QStringLiteral("цветов"), int(columns.size()), {}});
    return f;
}

SheetReplay::SheetReplay() : columns_(TestColours()) {}

int SheetReplay::columnOf(int r, int g, int b)
{
    const auto key = [](double r, double g, double b) {
        // Packs the channels into one number, eight bits each: (255, 128, 0) becomes 0xFF8000.
        return quint32(r) << 16 | quint32(g) << 8 | quint32(b);
    };
    if (!indexed_) {
        firstOfColour_.clear();
        for (std::size_t c = 0; c < columns_.size(); ++c) {
            const ColourMeasurement m = MeasurementOf(columns_[c]);
            // Only whole values within 0..255 can equal a measured colour.
            bool whole = true;
            // A missing channel fails the test before its value is read, which keeps incomplete
            // columns out of the index.
            for (const auto &v : m.rgb)
                whole = whole && v && *v == double(int(*v));
            // Of several columns with the same colour the leftmost is kept, so measurements go
            // there.
            if (whole && !firstOfColour_.contains(key(*m.rgb[0], *m.rgb[1], *m.rgb[2])))
                firstOfColour_.insert(key(*m.rgb[0], *m.rgb[1], *m.rgb[2]), int(c));
        }
        indexed_ = true;
    }
    return firstOfColour_.value(key(r, g, b), -1);
}

void SheetReplay::Apply(const Record &record)
{
    std::vector<SheetColumn> &columns = columns_;
    if (record.page != LuminancePageKey)
        return;
    const QString action = record.Value(Action).toString();
    // A record without a column number yields -1, which the range checks below reject.
    const int column = int(record.Number(ColumnName).value_or(0)) - 1;
    const bool inSheet = column >= 0 && column < int(columns.size());
    if (action == Measured) {
        const auto channel = [&record](const QString &name) {
            // Clamping keeps each channel within its eight bits of the key.
            return std::clamp(int(record.Number(name).value_or(0)), 0, 255);
        };
        const int r = channel(QStringLiteral("R")), g = channel(QStringLiteral("G")),
                  b = channel(QStringLiteral("B"));
        int at = columnOf(r, g, b);
        if (at < 0) {
            at = int(columns.size());
            columns.push_back({QString::number(r), QString::number(g), QString::number(b), {}, {}});
            // columnOf has just made the index valid, so adding the new column keeps it so and a
            // run of measurements needs no rebuild.
            firstOfColour_.insert(quint32(r) << 16 | quint32(g) << 8 | quint32(b), at);
        }
        // Measuring a colour again overwrites its earlier levels. Only level cells change, so the
        // index stays valid.
        columns[std::size_t(at)][RowLower] =
            LevelText(record.Number(QStringLiteral("Uн")).value_or(0));
        columns[std::size_t(at)][RowUpper] =
            LevelText(record.Number(QStringLiteral("Uв")).value_or(0));
        lastMeasured_ = at;
        return;
    }
    // Any other action on this page, even an unknown one, ends the mark on the last measured
    // column.
    lastMeasured_ = -1;
    // Any other change may move or recolour columns: the index is made again when wanted.
    indexed_ = false;
    if (action == Typed && inSheet) {
        const QString cell = record.Value(CellName).toString();
        for (int row = 0; row < TypedRows; ++row)
            if (cell == CellKeys[row])
                columns[std::size_t(column)][std::size_t(row)] = record.Value(TextName).toString();
    } else if (action == Added && column >= 0 && column <= int(columns.size())) {
        // The position just past the end is allowed: with 3 columns, stored number 4 appends a
        // fourth.
        columns.insert(columns.begin() + column, SheetColumn{});
    } else if (action == Removed && inSheet) {
        columns.erase(columns.begin() + column);
    } else if (action == Cleared) {
        // The colours stay; only the two levels of each column are emptied.
        for (SheetColumn &c : columns) {
            c[RowLower].clear();
            c[RowUpper].clear();
        }
    } else if (action == Opened) {
        const int count = int(record.Number(QStringLiteral("цветов")).value_or(0));
        // Replaces the whole sheet, so nothing from earlier records survives an opened table.
        columns.assign(std::size_t(std::max(0, count)), SheetColumn{});
        for (const Field &f : record.answer) {
            // "3.Uв" gives column index 2 and key "Uв". The action field has no number before a
            // dot, so it gives -1 and is skipped.
            const int c = f.name.section(QLatin1Char('.'), 0, 0).toInt() - 1;
            const QString key = f.name.section(QLatin1Char('.'), 1);
            for (int row = 0; row < TypedRows && c >= 0 && c < count; ++row)
                if (key == CellKeys[row])
                    columns[std::size_t(c)][std::size_t(row)] = f.value.toString();
        }
    }
}

std::vector<SheetColumn> SheetOfRecords(std::span<const Record *const> records)
{
    SheetReplay replay;
    // The pointers are dereferenced unchecked, so none may be null; an empty span gives the
    // starting test colours.
    for (const Record *r : records)
        replay.Apply(*r);
    return replay.Columns();
}

} // namespace processing
