#pragma once

// What the raster lab's pages record in the protocol. F5 records on the page shown, with every
// setting of the page: on the motion and bandwidth pages a grade of the impairment scale, on the
// flicker pages whether flicker is seen (the strip over the page's options, the TV untouched);
// on the test chart and gradation pages the reading the task names; on the vertical bars page
// the scope's cursors. On the 50 Hz page "Найти порог" or F6 runs the threshold staircase.

#include "AnswerStrip.h"
#include "ChartReading.h"
#include "LabTools.h"
#include "PageNote.h"
#include "ThresholdRun.h"

#include <QObject>

#include <map>
#include <set>

class QComboBox;
class QLabel;
class QPushButton;
class TForm1;

namespace workbook {
class Workbook;
}

class TJudgements : public QObject
{
    Q_OBJECT
public:
    // Adds its controls to the pages of `main` and takes F5 and F6 there; records go to the
    // tools' book, the sheets to their protocol window once it is made, and the vertical bars
    // are read on their scope.
    TJudgements(TForm1 *main, const LabTools &tools);

    // F5: records on the page shown, or says in the note why it cannot.
    void Record();
    // F6 or "Найти порог": starts the threshold run on the 50 Hz page.
    void FindThreshold();

    // The 50 Hz page's vision, the run's start and the run.
    QComboBox *VisionBox;
    QComboBox *StartBox;
    QPushButton *ThresholdButton;
    QLabel *ThresholdStatus;
    ThresholdRun *Run;
    workbook::PageNote *Note;
    // The strip over the options of each page that asks for an answer, by page.
    std::map<int, workbook::AnswerStrip *> Strips;
    // The reading of a chart (the dialog; tests answer here).
    AskReadingFn AskReading = AskChartReading;

private:
    void recordMotion();
    void recordFlicker50();
    void recordFlicker25();
    void recordChart(bool testChart);
    void recordBandwidth();
    void recordBars();
    void ask(int page, const QString &question, std::vector<workbook::Choice> choices,
             std::function<std::vector<workbook::Field>()> settings, const QString &answerName,
             const QString &pageKey);
    void recorded(const workbook::Record &record, QWidget *over);
    void buildControls();
    // Gives the protocol window each judgement page's tab caption, and its sheet view once the
    // page has records.
    void showSheets();

    TForm1 *main_;
    workbook::Workbook *book_;
    LabTools tools_;
    std::map<QString, QWidget *> sheets_;
    std::set<QString> titled_;
};

// Makes the raster lab's recording for `main` (once, after its windows are made).
TJudgements *InstallJudgements(TForm1 *main, const LabTools &tools);
