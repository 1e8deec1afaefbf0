#pragma once

// The threshold run of the 50 Hz flicker page: the staircase sets each grey level on the TV (and
// the page's field), and the student, watching the TV, answers with → ("видно") or ← ("не
// видно") wherever the main window's focus is; Escape stops the run. Every trial is recorded in
// the protocol as it is answered; at the end the TV and the page show the threshold level found.
// The lab's main window gives it its page (ThresholdPage).

#include "Protocol.h"
#include "Staircase.h"
#include "WindowKeys.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

class QWidget;

namespace workbook {
class Workbook;
}

// What a run needs of the page it runs on: the window whose keys it takes, whether the page is
// the one shown (another page shown ends the run), and the page's grey level, set on the TV.
struct ThresholdPage {
    QWidget *window = nullptr;
    std::function<bool()> shown;
    std::function<void(int level)> setLevel;
    // The page's fields every trial records besides its own (the TV's), if any.
    std::function<std::vector<workbook::Field>()> recordFields;
};

class ThresholdRun : public QObject
{
public:
    ThresholdRun(ThresholdPage page, workbook::Workbook *book, QObject *parent = nullptr);
    ~ThresholdRun() override;

    // Starts a run from the top or the bottom of the grey scale with a vision ("центральное",
    // "периферическое"); a run already going is stopped first.
    void Start(workbook::Staircase::Start from, const QString &vision);
    // Stops the run; what was answered stays recorded.
    void Stop();
    bool Running() const { return bool(staircase_); }
    int Number() const { return number_; }
    // The last run's threshold, once it ended with one.
    std::optional<double> Threshold() const { return threshold_; }

    // Tells the page how the run goes (a line of text each time it changes).
    std::function<void(const QString &)> OnStatus;

private:
    bool takeKey(const QKeyEvent &key);
    void answer(bool seen);
    void show(int level);
    void finish();
    void status(const QString &text);

    ThresholdPage page_;
    workbook::Workbook *book_;
    std::optional<workbook::Staircase> staircase_;
    QString vision_, start_;
    int number_ = 0;
    std::optional<double> threshold_;
    QPointer<workbook::WindowKeys> keys_;
};
