#pragma once

// The processing window "Обработка результатов измерений": the measurement sheet of the
// luminance page as a table (one column per test colour), the slopes of the luminance level
// and the luminance shares they give beside the standard's, and the plots. In the colour lab it
// is the protocol window's first tab (F3); F5 records the colour that the luminance page shows.

#include "FileQuestion.h"
#include "LineSignal.h"

#include <QWidget>

#include <functional>
#include <vector>

namespace processing {
struct RecordFields;
}
namespace workbook {
class Workbook;
namespace report {
struct Section;
}
} // namespace workbook
struct ReportContent;
class ProcessingCharts;
class ProcessingModel;
class QLabel;
class QPushButton;
class QTableView;

// A colour measured on the TV: its R, G, B and the lower and upper levels of its signal.
struct StripeLevels {
    int r = 0;
    int g = 0;
    int b = 0;
    double lowerVolts = 0;
    double upperVolts = 0;
};

// A trace for the report: its title and its samples.
struct ReportTrace {
    QString title;
    std::vector<tvsignal::LineSample> samples;
};

class TProcessingWindow : public QWidget
{
    Q_OBJECT
public:
    explicit TProcessingWindow(QWidget *owner);

    // Measures the colour on the TV and writes it into its column (F5); needs MeasureStripe.
    // Returns what it wrote.
    StripeLevels Record();
    void AddColumn();
    // Removes the current column (the last one when none is current).
    void RemoveColumn();
    void ClearLevels();
    // Both raise an Exception naming the file (and the line of a CSV that does not parse);
    // the sheet stays as it was then.
    void SaveCsv(const QString &fileName) const;
    void OpenCsv(const QString &fileName);
    void WriteReport(const QString &fileName);
    // The sheet as a section of the protocol's report.
    workbook::report::Section ReportSection();

    ProcessingModel *Model;
    QTableView *Table;
    ProcessingCharts *Charts;
    QLabel *FitCaption;
    QLabel *SlopeTexts[3];
    QLabel *ShareTexts[3];
    QLabel *DifferenceTexts[3];
    QPushButton *AddButton;
    QPushButton *RemoveButton;
    QPushButton *RecordButton;
    QPushButton *ClearButton;
    QPushButton *OpenButton;
    QPushButton *SaveButton;
    QPushButton *ReportButton;
    // The status line: what was saved or opened last.
    QLabel *Status;

    // Keeps the sheet in the protocol `book`: every change made here becomes a record of the
    // luminance page, and the sheet follows what the book's records give (after an undo, an
    // open, a session taken back). The colour the book measured last is the current one.
    void Bind(workbook::Workbook *book);
    // Undoes the last change of the protocol (Ctrl+Z).
    void Undo();
    // Makes the window a tab of the protocol window: its Ctrl+Z goes (the protocol window's
    // does the same for both).
    void Embed();

    // Asks before a change that loses what the student entered; false keeps it. Tests put
    // their own answer here.
    std::function<bool(const QString &question)> Confirm;
    // The file dialog: an empty name is a cancel. Tests put their own answer here.
    std::function<QString(const FileQuestion &)> AskFileName;
    // Measures what the TV shows for F5.
    std::function<StripeLevels()> MeasureStripe;
    // The trace of the report: the scope's, or the line the TV shows.
    std::function<ReportTrace()> CurrentTrace;

protected:
    void showEvent(QShowEvent *event) override;

private:
    // Adds a record of a change made here to the book, if bound.
    void log(const processing::RecordFields &fields);
    // Shows the book's luminance sheet; returns its last measured column, -1 for none.
    int followBook();
    void buildControls();
    void connectControls();
    void showFit();
    void saveWithDialog();
    void openWithDialog();
    void reportWithDialog();
    ReportContent reportContent();
    QString ask(bool save, const QString &caption, const QString &name, const QString &filter);

    workbook::Workbook *book_ = nullptr;
    // While this window adds a record, the sheet already shows it.
    bool logging_ = false;
};
