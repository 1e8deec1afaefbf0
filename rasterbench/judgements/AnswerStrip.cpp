/*
 * Lays a question and a row of answers over the parent widget and passes the value of the picked
 * answer to a callback. Ask stores the question, choices and callback and starts catching the
 * window's keys; a key goes through takeKey and a click through mouseReleaseEvent, and both end in
 * choose, which closes the strip before it calls back. A non-empty chosen_ is what marks the strip
 * as asking, and Cancel clears it. Painting and clicks work out the same layout from the current
 * size, so no positions are stored.
 */
#include "AnswerStrip.h"

#include "Application.h"
#include "Forms.h"
#include "GradeScale.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace workbook {

namespace {

constexpr int StripMargin = 6;
constexpr int QuestionHeight = 22;
constexpr int AnswerGap = 6;

} // namespace

std::vector<Choice> GradeChoices()
{
    std::vector<Choice> grades;
    // Qt's digit key codes are consecutive, so Key_0 + 5 is the key 5. The order of this loop is
    // also the order of the cells from left to right.
    for (int grade = BestGrade; grade >= WorstGrade; --grade)
        grades.push_back({Qt::Key_0 + grade, QString::number(grade), GradeText(grade), grade});
    return grades;
}

std::vector<Choice> SeenChoices()
{
    return {{Qt::Key_Left, QStringLiteral("←"), QStringLiteral("не видно"), 0},
            {Qt::Key_Right, QStringLiteral("→"), QStringLiteral("видно"), 1}};
}

AnswerStripLayout AnswerStripLayout::Of(QSize size, int count)
{
    AnswerStripLayout l;
    const int width = size.width() - 2 * StripMargin;
    l.question = QRect(StripMargin, StripMargin, width, QuestionHeight);
    // QRect::bottom() is the last row inside the rectangle, 27 here, so the answers start at 27 +
    // 1 + 6 = 34.
    const int top = l.question.bottom() + 1 + StripMargin;
    const int height = std::max(0, size.height() - top - StripMargin);
    // Five answers in a strip 300 wide share 288 - 4 * 6 = 264 pixels: 52 each, with the 4 left
    // over staying empty on the right. A count of 0 must not reach the division.
    const int cell = count > 0 ? (width - (count - 1) * AnswerGap) / count : 0;
    for (int i = 0; i < count; ++i)
        l.answers.push_back(QRect(StripMargin + i * (cell + AnswerGap), top, cell, height));
    return l;
}

int AnswerStripLayout::AnswerAt(QPoint point) const
{
    for (std::size_t i = 0; i < answers.size(); ++i)
        if (answers[i].contains(point))
            return int(i);
    return -1;
}

AnswerStrip::AnswerStrip(QWidget *options) : QWidget(options)
{
    setObjectName(QStringLiteral("AnswerStrip"));
    setAutoFillBackground(true);
    SetOverlay(this);
    hide();
}

AnswerStrip::~AnswerStrip() { delete keys_; }

void AnswerStrip::Ask(const QString &question, std::vector<Choice> choices,
                      std::function<void(int)> chosen)
{
    question_ = question;
    choices_ = std::move(choices);
    chosen_ = std::move(chosen);
    setGeometry(parentWidget()->rect());
    // Asking again keeps the catcher already there, since takeKey reads the current choices_ on
    // each key.
    if (!keys_)
        keys_ = new WindowKeys(window(), [this](const QKeyEvent &key) { return takeKey(key); });
    raise();
    show();
    // A strip already on screen is not repainted by show(), so a replaced question needs this.
    update();
}

void AnswerStrip::Cancel()
{
    // Cleared before hide(), whose hideEvent would otherwise find the strip still asking and enter
    // Cancel again.
    chosen_ = nullptr;
    // Called from the key that ends the asking too: the keys stop now, their catcher goes later.
    if (keys_) {
        keys_->Stop();
        keys_->deleteLater();
        keys_ = nullptr;
    }
    hide();
}

bool AnswerStrip::takeKey(const QKeyEvent &event)
{
    const int key = event.key();
    if (key == Qt::Key_Escape) {
        Cancel();
        return true;
    }
    for (std::size_t i = 0; i < choices_.size(); ++i) {
        if (choices_[i].key == key) {
            // One press, one answer: the repeats of a key held since before the asking (X sends
            // them as presses) answer nothing, nor reach the focused control.
            if (event.isAutoRepeat())
                return true;
            // The strip closes on the press; the key's auto-repeats and release end here.
            new HeldKey(window(), key);
            choose(int(i));
            return true;
        }
    }
    return false;
}

void AnswerStrip::choose(int index)
{
    // The strip is gone before the answer is recorded: a failure to record shows its error
    // over the page, not over a strip still waiting.
    auto chosen = std::move(chosen_);
    // Copied out before the callback runs, since a callback that asks again replaces choices_.
    const int value = choices_[index].value;
    Cancel();
    if (chosen)
        chosen(value);
}

void AnswerStrip::mouseReleaseEvent(QMouseEvent *event)
{
    const int index =
        AnswerStripLayout::Of(size(), int(choices_.size())).AnswerAt(event->position().toPoint());
    // A release in a gap or on the margin gives index -1 and leaves the strip asking.
    if (event->button() == Qt::LeftButton && index >= 0 && Asking())
        Application()->Dispatch([&] { choose(index); });
}

void AnswerStrip::hideEvent(QHideEvent *)
{
    if (Asking())
        Cancel();
}

void AnswerStrip::paintEvent(QPaintEvent *)
{
    const AnswerStripLayout l = AnswerStripLayout::Of(size(), int(choices_.size()));
    QPainter p(this);
    p.fillRect(rect(), palette().window());
    p.setPen(palette().color(QPalette::Mid));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    p.setPen(palette().color(QPalette::WindowText));
    QFont bold = font();
    bold.setBold(true);
    p.setFont(bold);
    p.drawText(l.question, Qt::AlignLeft | Qt::AlignVCenter, question_);
    QFont big = bold;
    big.setPointSizeF(bold.pointSizeF() * 1.6);
    for (std::size_t i = 0; i < choices_.size(); ++i) {
        const QRect cell = l.answers[i];
        p.fillRect(cell, palette().base());
        p.setPen(palette().color(QPalette::Mid));
        p.drawRect(cell.adjusted(0, 0, -1, -1));
        p.setPen(palette().color(QPalette::Text));
        // With an odd height the lower part gets the extra pixel: 41 splits into 20 for the mark
        // and 21 for the words.
        const QRect upper(cell.left(), cell.top(), cell.width(), cell.height() / 2);
        const QRect lower(cell.left() + 4, upper.bottom() + 1, cell.width() - 8,
                          cell.height() - upper.height());
        p.setFont(big);
        p.drawText(upper, Qt::AlignHCenter | Qt::AlignBottom, choices_[i].mark);
        p.setFont(font());
        p.drawText(lower, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, choices_[i].text);
    }
}

} // namespace workbook
