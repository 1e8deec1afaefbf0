#pragma once

// The five grades of the impairment scale in a strip laid over a page's options on the monitor:
// F5 on a page that takes a grade shows it, keys 1 to 5 or a click on a grade answer, Escape
// cancels. The TV is not touched: it keeps showing what is graded. Leaving the page (the strip
// hidden with it) cancels too.

#include "WindowKeys.h"

#include <QPointer>
#include <QRect>
#include <QWidget>

#include <array>
#include <functional>

namespace workbook {

// Where the strip's parts lie in a strip of `size`: the question line on top, then the five
// grades side by side, 5 on the left down to 1 on the right. Painting and clicks both use it.
struct GradeStripLayout {
    QRect question;
    std::array<QRect, 5> grades; // grades[0] is grade 5
    static GradeStripLayout Of(QSize size);
    // The grade under `point`, or 0.
    int GradeAt(QPoint point) const;
    QRect GradeRect(int grade) const { return grades[5 - grade]; }
};

class GradeStrip : public QWidget
{
public:
    // Made hidden, as a child of the options box that it covers when asking.
    explicit GradeStrip(QWidget *options);
    ~GradeStrip() override;

    // Shows the strip with `question` and takes the window's keys; `chosen` gets the grade.
    // Asking again while asking replaces the question and the answer's receiver.
    void Ask(const QString &question, std::function<void(int grade)> chosen);
    void Cancel();
    bool Asking() const { return bool(chosen_); }
    QString Question() const { return question_; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    bool takeKey(int key);
    void choose(int grade);

    QString question_;
    std::function<void(int)> chosen_;
    QPointer<WindowKeys> keys_;
};

} // namespace workbook
