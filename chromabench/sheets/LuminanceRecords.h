#pragma once

// The luminance sheet in the protocol: every change the student makes to the sheet is a record
// of the luminance page (a colour measured on the TV with F5, a cell typed, a colour added or
// removed, the levels cleared, a table opened), and the sheet is what these records give when
// applied in order to the twelve test colours. So the sheet survives a crash as its records do,
// and undoing a record undoes that change.

#include "ProcessingSheet.h"
#include "Protocol.h"

#include <QHash>

#include <span>

namespace processing {

// The page key of the luminance page's records.
inline const QString LuminancePageKey = QStringLiteral("luminance");

// The records' fields (settings, answer) for each kind of change.
struct RecordFields {
    std::vector<workbook::Field> settings;
    std::vector<workbook::Field> answer;
};
RecordFields MeasuredFields(int r, int g, int b, double lowerVolts, double upperVolts);
RecordFields TypedFields(int column, int row, const QString &text);
RecordFields ColumnAddedFields(int column);
RecordFields ColumnRemovedFields(int column);
RecordFields LevelsClearedFields();
RecordFields SheetOpenedFields(const QString &fileName, const std::vector<SheetColumn> &columns);

// The sheet as records change it, from the twelve test colours.
class SheetReplay
{
public:
    SheetReplay();
    // Applies one record; a record of another page or kind changes nothing.
    void Apply(const workbook::Record &record);
    const std::vector<SheetColumn> &Columns() const { return columns_; }
    // The column the last record measured a colour into; -1 when the last record of the
    // luminance page was another change.
    int LastMeasured() const { return lastMeasured_; }

private:
    // The column a measured colour goes to: the first of the same R, G, B, or -1.
    int columnOf(int r, int g, int b);

    std::vector<SheetColumn> columns_;
    // The first column of each colour, kept while only measurements come (the common run
    // of a session: ten thousand of them replay in linear time).
    QHash<quint32, int> firstOfColour_;
    bool indexed_ = false;
    int lastMeasured_ = -1;
};

// The sheet that the live records give.
std::vector<SheetColumn> SheetOfRecords(std::span<const workbook::Record *const> records);

} // namespace processing
