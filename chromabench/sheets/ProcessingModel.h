#pragma once

// The measurement sheet in the processing window: a table model with one column per test
// colour; its first five rows (R, G, B, lower and upper level) are typed, the rest are
// computed from them and recomputed at every change, with the slopes and shares of the fit
// over all colours.

#include "ProcessingSheet.h"

#include <QAbstractTableModel>

#include <functional>
#include <vector>

class ProcessingModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    // The rows after the typed ones.
    enum ComputedRow {
        RowLuminance = processing::TypedRows,
        RowRedDifference,
        RowBlueDifference,
        RowComputedAmplitude,
        RowMeasuredAmplitude,
        RowCount
    };

    explicit ProcessingModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool insertColumns(int column, int count, const QModelIndex &parent = {}) override;
    bool removeColumns(int column, int count, const QModelIndex &parent = {}) override;

    const std::vector<processing::SheetColumn> &Columns() const { return columns_; }
    // Replaces the whole sheet.
    void SetColumns(std::vector<processing::SheetColumn> columns);
    // Empties the levels of every colour, keeping the colours.
    void ClearLevels();
    // Writes a measured colour into the column of the same R, G, B, or into a new column at
    // the end; returns the column.
    int Record(int r, int g, int b, double lowerVolts, double upperVolts);

    // Told of every cell the student types (through setData), not of those that Record and
    // SetColumns write.
    std::function<void(int column, int row, const QString &text)> Typed;

    // What the sheet gives now.
    const std::vector<processing::ColourMeasurement> &Measurements() const { return measured_; }
    const std::vector<processing::ColourResults> &Results() const { return results_; }
    const processing::LuminanceFit &Fit() const { return fit_; }

signals:
    // After every recomputation.
    void Recomputed();

private:
    // Writes a typed cell's text; false when the cell is not typed or holds it already.
    bool setCell(const QModelIndex &index, const QString &text);
    // Computes what the sheet gives, then tells the views.
    void recompute();
    void compute();

    std::vector<processing::SheetColumn> columns_;
    std::vector<processing::ColourMeasurement> measured_;
    std::vector<processing::ColourResults> results_;
    processing::LuminanceFit fit_;
};

// A level, a computed value or a share as the sheet shows it: four decimals, the user's
// decimal separator, no sign on a zero; "—" for none.
QString SheetNumber(const std::optional<double> &volts);
