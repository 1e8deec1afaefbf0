#pragma once

// The answers of a judgement in a strip laid over a page's options on the monitor: F5 on a page
// that takes a grade shows the five grades of the impairment scale, one that asks whether
// flicker shows shows "← не видно" and "→ видно". A key or a click on an answer answers, Escape
// cancels. The TV is not touched: it keeps showing what is judged. Leaving the page (the strip
// hidden with it) cancels too.

#include "WindowKeys.h"

#include <QPointer>
#include <QRect>
#include <QWidget>

#include <functional>
#include <vector>

namespace workbook {

// One answer: the key that gives it, its mark and words in the strip, its value.
struct Choice {
    int key = 0;
    QString mark;
    QString text;
    int value = 0;
};
// The five grades, 5 ("незаметно") on the left down to 1, keys 1 to 5; the value is the grade.
std::vector<Choice> GradeChoices();
// Flicker seen or not: "←" "не видно" (value 0) on the left, "→" "видно" (value 1) on the right,
// answered by the arrow keys, which are the same in every keyboard layout.
std::vector<Choice> SeenChoices();

// Where the strip's parts lie in a strip of `size` with `count` answers: the question line on
// top, then the answers side by side. Painting and clicks both use it.
struct AnswerStripLayout {
    QRect question;
    std::vector<QRect> answers;
    static AnswerStripLayout Of(QSize size, int count);
    // The index of the answer under `point`, or -1.
    int AnswerAt(QPoint point) const;
};

class AnswerStrip : public QWidget
{
public:
    // Made hidden, as a child of the options box that it covers when asking.
    explicit AnswerStrip(QWidget *options);
    ~AnswerStrip() override;

    // Shows the strip with `question` and `choices` and takes the window's keys; `chosen` gets
    // the value of the answer. Asking again while asking replaces what was asked.
    void Ask(const QString &question, std::vector<Choice> choices,
             std::function<void(int value)> chosen);
    void Cancel();
    bool Asking() const { return bool(chosen_); }
    QString Question() const { return question_; }
    const std::vector<Choice> &Choices() const { return choices_; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    bool takeKey(const QKeyEvent &key);
    void choose(int index);

    QString question_;
    std::vector<Choice> choices_;
    std::function<void(int)> chosen_;
    QPointer<WindowKeys> keys_;
};

} // namespace workbook
