#pragma once

// F5 on the test chart and the gradation pages: the reading the task names (the resolution read
// from the wedges, in TV lines, or the number of grey steps told apart), asked in a small dialog
// and recorded beside what the chart holds, so the sheet gives the difference.

#include "Protocol.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

class QWidget;

struct ChartQuestion {
    QString picture;
    bool askResolution = false; // horizontal and vertical, TV lines
    bool askSteps = false;      // grey steps told apart
    // What the chart holds (0: not known, a picture that is not one of ours).
    int heldHorizontal = 0, heldVertical = 0, heldSteps = 0;
};

// The question for a chart picture (its file name); on the test chart page the resolution.
ChartQuestion QuestionFor(const QString &picture, bool testChartPage);

// The record's settings for a question: the picture and what the chart holds.
std::vector<workbook::Field> ChartSettings(const ChartQuestion &question);

// Asks the readings in a dialog over `parent`: the answer's fields, or nothing when cancelled.
using AskReadingFn = std::function<std::optional<std::vector<workbook::Field>>(
    QWidget *parent, const ChartQuestion &question)>;
std::optional<std::vector<workbook::Field>> AskChartReading(QWidget *parent,
                                                            const ChartQuestion &question);
