#include "Controls.h"

#include "Application.h"
#include "Forms.h"
#include "System.h"

#include <QChildEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QStyleOptionButton>

// ---- TLabel --------------------------------------------------------------

TLabel::TLabel(QWidget *parent) : QLabel(parent) {}

void TLabel::SetColor(TColor color)
{
    color_ = color;
    ::SetColor(this, color);
}

// ---- TGroupBox -----------------------------------------------------------

TGroupBox::TGroupBox(const QString &caption, QWidget *parent) : QGroupBox(caption, parent)
{
    if (qobject_cast<TGroupBox *>(parent))
        return;
    QFont bold = font();
    bold.setBold(true);
    setFont(bold);
}

bool TGroupBox::event(QEvent *event)
{
    if (event->type() == QEvent::ChildAdded) {
        // The caption is bold; what the box holds is written in the regular font.
        if (auto *w = qobject_cast<QWidget *>(static_cast<QChildEvent *>(event)->child())) {
            QFont regular = font();
            regular.setBold(false);
            w->setFont(regular);
        }
    }
    return QGroupBox::event(event);
}

// ---- TEdit ---------------------------------------------------------------

TEdit::TEdit(QWidget *parent) : QLineEdit(parent)
{
    connect(this, &QLineEdit::textEdited, this,
            [this] { Application()->Dispatch([this] { Fire(OnChange, this); }); });
    // The caret's blink repaints the edit over the boxes it sits in, as Qt's
    // edit does: painting only the edit's own field for it (through the blink
    // timer of Qt's private line control, found by its class name) saved 1.3 %
    // of the motion page's processor time with an edit focused (1.51 % of a
    // core against 1.53 %, bench/motion_cpu.sh, 2 x 15 s in the same rounds).
}

void TEdit::SetText(const QString &value)
{
    if (value == text())
        return;
    {
        const QSignalBlocker block(this);
        setText(value);
    }
    Fire(OnChange, this);
}

// ---- TUpDown -------------------------------------------------------------

TUpDown::TUpDown(QWidget *parent) : QWidget(parent) {}

void TUpDown::SetAssociate(TEdit *edit)
{
    if (associate_)
        associate_->removeEventFilter(this);
    associate_ = edit;
    if (associate_)
        associate_->installEventFilter(this);
}

bool TUpDown::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == associate_ && event->type() == QEvent::KeyPress && isEnabled()) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            Application()->Dispatch([this, key] { Click(key == Qt::Key_Up ? 1 : -1); });
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TUpDown::SetPosition(int value)
{
    value = std::clamp(value, std::min(min_, max_), std::max(min_, max_));
    if (value == position_)
        return;
    bool allow = true;
    if (OnChanging)
        OnChanging(this, allow);
    if (allow && OnChangingEx)
        OnChangingEx(this, allow, value);
    if (!allow)
        return;
    position_ = value;
    if (associate_)
        associate_->SetText(Thousands ? QLocale().toString(value) : IntToStr(value));
}

void TUpDown::Click(int direction)
{
    // Like the native control, the arrows step from the number the edit shows.
    int base = position_;
    if (associate_) {
        bool ok = false;
        const int shown = associate_->Text().toInt(&ok);
        if (ok)
            base = shown;
    }
    int next = base + direction;
    if (next > max_)
        next = Wrap ? min_ : max_;
    if (next < min_)
        next = Wrap ? max_ : min_;
    // Landing on the position it holds, the up-down is silent; an edit that
    // shows another number is still brought back to it.
    if (next == position_ && associate_ && associate_->Text() != IntToStr(next)) {
        associate_->SetText(IntToStr(next));
        return;
    }
    SetPosition(next);
}

void TUpDown::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const int half = height() / 2;
    const QRect halves[2] = {QRect(0, 0, width(), half), QRect(0, half, width(), height() - half)};
    for (int i = 0; i < 2; ++i) {
        QStyleOptionButton button;
        button.initFrom(this);
        button.rect = halves[i];
        if (pressed_ == (i == 0 ? 1 : -1))
            button.state |= QStyle::State_Sunken;
        else
            button.state |= QStyle::State_Raised;
        style()->drawPrimitive(QStyle::PE_PanelButtonBevel, &button, &p, this);
        QStyleOption arrow;
        arrow.initFrom(this);
        arrow.rect = halves[i].adjusted(2, 1, -2, -1);
        style()->drawPrimitive(i == 0 ? QStyle::PE_IndicatorArrowUp : QStyle::PE_IndicatorArrowDown,
                               &arrow, &p, this);
    }
}

void TUpDown::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !isEnabled())
        return;
    pressed_ = event->position().y() < height() / 2 ? 1 : -1;
    update();
    const int direction = pressed_;
    Application()->Dispatch([this, direction] { Click(direction); });
}

void TUpDown::mouseReleaseEvent(QMouseEvent *)
{
    pressed_ = 0;
    update();
}

// ---- TListBox ------------------------------------------------------------

TListBox::TListBox(QWidget *parent) : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
}

int TListBox::ItemIndex() const
{
    const QList<QListWidgetItem *> chosen = selectedItems();
    return chosen.isEmpty() ? -1 : row(chosen.first());
}

void TListBox::click()
{
    Application()->Dispatch([this] { Fire(OnClick, this); });
}

void TListBox::mousePressEvent(QMouseEvent *event)
{
    // A press on the empty part is no click on the list.
    pressed_ = event->button() == Qt::LeftButton && indexAt(event->position().toPoint()).isValid();
    QListWidget::mousePressEvent(event);
}

QItemSelectionModel::SelectionFlags TListBox::selectionCommand(const QModelIndex &index,
                                                               const QEvent *event) const
{
    // The view would clear the selection when the mouse is on no entry; a
    // single-choice list keeps its choice instead.
    if (!index.isValid() && event &&
        (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseMove ||
         event->type() == QEvent::MouseButtonRelease ||
         event->type() == QEvent::MouseButtonDblClick))
        return QItemSelectionModel::NoUpdate;
    return QListWidget::selectionCommand(index, event);
}

void TListBox::mouseReleaseEvent(QMouseEvent *event)
{
    QListWidget::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && pressed_) {
        pressed_ = false;
        click();
    }
}

void TListBox::keyPressEvent(QKeyEvent *event)
{
    const int before = ItemIndex();
    QListWidget::keyPressEvent(event);
    if (ItemIndex() != before)
        click();
}

QString TListBox::Item(int index) const
{
    if (index < 0 || index >= count())
        ListIndexError(index);
    return item(index)->text();
}

void TListBox::SetItemIndex(int index)
{
    const QSignalBlocker block(this);
    if (index < 0 || index >= count()) {
        setCurrentRow(-1);
        clearSelection();
    } else {
        setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
    }
}

// ---- TCheckBox -----------------------------------------------------------

TCheckBox::TCheckBox(const QString &caption, QWidget *parent) : QCheckBox(caption, parent)
{
    connect(this, &QCheckBox::clicked, this,
            [this] { Application()->Dispatch([this] { Fire(OnClick, this); }); });
}

void TCheckBox::SetChecked(bool on)
{
    if (on == isChecked())
        return;
    {
        const QSignalBlocker block(this);
        setChecked(on);
    }
    Fire(OnClick, this);
}

// ---- TProgressBar --------------------------------------------------------

TProgressBar::TProgressBar(QWidget *parent) : QProgressBar(parent)
{
    setTextVisible(false);
    // Qt starts "reset", one below the minimum; the bar stands at its minimum.
    setValue(minimum());
}

void TProgressBar::StepIt()
{
    int next = value() + Step;
    if (next > maximum())
        next = minimum() + (next - maximum()) - 1;
    setValue(next);
}
