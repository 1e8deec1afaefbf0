/*
 * Lays a question and five grades over the options box and hands the picked grade to a callback.
 * Ask stores the callback and sets a key catcher on the window; a digit key or a left click then
 * goes through choose, which closes the strip before calling back. The stored callback doubles as
 * the asking state. Painting and clicks each work out the layout from the current size, so they
 * agree without sharing rectangles.
 */
#include "GradeStrip.h"

#include "Application.h"
#include "GradeScale.h"
#include "WindowKeys.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace workbook {

namespace {

constexpr int StripMargin = 6;
constexpr int QuestionHeight = 22;
constexpr int GradeGap = 6;

} // namespace

GradeStripLayout GradeStripLayout::Of(QSize size)
{
    GradeStripLayout l;
    const int width = size.width() - 2 * StripMargin;
    l.question = QRect(StripMargin, StripMargin, width, QuestionHeight);
    const int top = l.question.bottom() + 1 + StripMargin;
    const int height = std::max(0, size.height() - top - StripMargin);
    // Whole pixels only: a strip 400 wide leaves 388 inside the margins, so cells are (388 - 24) /
    // 5 = 72 and 4 pixels stay unused at the right.
    const int cell = (width - 4 * GradeGap) / 5;
    for (int i = 0; i < 5; ++i)
        l.grades[i] = QRect(StripMargin + i * (cell + GradeGap), top, cell, height);
    return l;
}

int GradeStripLayout::GradeAt(QPoint point) const
{
    for (int i = 0; i < 5; ++i)
        if (grades[i].contains(point))
            return 5 - i;
    return 0;
}

GradeStrip::GradeStrip(QWidget *options) : QWidget(options)
{
    setObjectName(QStringLiteral("GradeStrip"));
    setAutoFillBackground(true);
    hide();
}

// The catcher's handler calls into this strip, so it must not outlive it.
GradeStrip::~GradeStrip() { delete keys_; }

void GradeStrip::Ask(const QString &question, std::function<void(int)> chosen)
{
    question_ = question;
    chosen_ = std::move(chosen);
    setGeometry(parentWidget()->rect());
    // A repeated Ask keeps the catcher: its handler reads the current callback through the strip.
    if (!keys_)
        keys_ =
            new WindowKeys(window(), [this](const QKeyEvent &key) { return takeKey(key.key()); });
    raise();
    show();
    update();
}

void GradeStrip::Cancel()
{
    // Emptied before hide(), whose hide event would otherwise find the strip still asking and call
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

bool GradeStrip::takeKey(int key)
{
    if (key >= Qt::Key_1 && key <= Qt::Key_5) {
        choose(key - Qt::Key_0);
        return true;
    }
    if (key == Qt::Key_Escape) {
        Cancel();
        return true;
    }
    return false;
}

void GradeStrip::choose(int grade)
{
    // The strip is gone before the record is made: a failure to record shows its error over
    // the page, not over a strip still waiting.
    auto chosen = std::move(chosen_);
    // Cancel empties the member, hence the local copy; calling back last also lets the receiver
    // Ask again.
    Cancel();
    if (chosen)
        chosen(grade);
}

void GradeStrip::mouseReleaseEvent(QMouseEvent *event)
{
    const int grade = GradeStripLayout::Of(size()).GradeAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && grade > 0)
        Application()->Dispatch([&] { choose(grade); });
}

void GradeStrip::hideEvent(QHideEvent *)
{
    // Still asking here means something other than Cancel hid the strip, such as its page.
    if (Asking())
        Cancel();
}

void GradeStrip::paintEvent(QPaintEvent *)
{
    const GradeStripLayout l = GradeStripLayout::Of(size());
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
    for (int grade = 5; grade >= 1; --grade) {
        const QRect cell = l.GradeRect(grade);
        p.fillRect(cell, palette().base());
        p.setPen(palette().color(QPalette::Mid));
        p.drawRect(cell.adjusted(0, 0, -1, -1));
        p.setPen(palette().color(QPalette::Text));
        const QRect upper(cell.left(), cell.top(), cell.width(), cell.height() / 2);
        const QRect lower(cell.left() + 4, upper.bottom() + 1, cell.width() - 8,
                          cell.height() - upper.height());
        p.setFont(big);
        p.drawText(upper, Qt::AlignHCenter | Qt::AlignBottom, QString::number(grade));
        p.setFont(font());
        p.drawText(lower, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, GradeText(grade));
    }
}

} // namespace workbook
