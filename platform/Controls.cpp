#include "Controls.h"

#include "Application.h"
#include "DevicePixels.h"
#include "Forms.h"
#include "System.h"

#include <QChildEvent>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>

// ---- TImage --------------------------------------------------------------

TImage::TImage(QWidget *parent) : QWidget(parent)
{
    // The control paints every pixel it is asked for (the picture, and around
    // it the background), so what lies beneath need not be painted first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    picture_.OnAreaChange = [this](const std::optional<TRect> &area) { pictureChanged(area); };
}

TCanvas *TImage::Canvas()
{
    if (picture_.Empty())
        picture_.SetSize(Width(), Height());
    return picture_.Canvas();
}

int TImage::Width() const { return DevicePixels ? DeviceSize(this).width() : width(); }
int TImage::Height() const { return DevicePixels ? DeviceSize(this).height() : height(); }

QPoint TImage::pictureOrigin() const
{
    if (!Center)
        return {0, 0};
    return {(Width() - picture_.Width()) / 2, (Height() - picture_.Height()) / 2};
}

QRect TImage::toControl(const QRect &picturePixels) const
{
    if (!DevicePixels)
        return picturePixels;
    const qreal ratio = devicePixelRatioF();
    return QRectF(QPointF(picturePixels.topLeft()) / ratio, QSizeF(picturePixels.size()) / ratio)
        .toAlignedRect();
}

QRect TImage::toDevice(const QRect &controlPixels) const
{
    if (!DevicePixels)
        return controlPixels;
    const qreal ratio = devicePixelRatioF();
    return QRectF(QPointF(controlPixels.topLeft()) * ratio, QSizeF(controlPixels.size()) * ratio)
        .toAlignedRect();
}

void TImage::pictureChanged(const std::optional<TRect> &area)
{
    const QRect whole(0, 0, picture_.Width(), picture_.Height());
    if (!area) {
        stale_ = whole;
    } else if (!area->IsEmpty()) {
        stale_ += QRect(area->Left, area->Top, area->Width(), area->Height());
        // A long run of drawings on a page not shown: one rectangle keeps
        // the bookkeeping small.
        if (stale_.rectCount() > 32)
            stale_ = stale_.boundingRect();
    }
    // A new or resized picture may leave parts that the old one covered; a
    // stretched picture spreads each pixel over several.
    if (!area || (Stretch && !DevicePixels)) {
        update();
        return;
    }
    // As the scribble example does: only the changed rectangle. Qt gathers
    // the rectangles of all drawings until the next paint.
    if (!area->IsEmpty())
        updateArea(toControl(QRect(area->Left, area->Top, area->Width(), area->Height())
                                 .translated(pictureOrigin())));
}

static qint64 areaOf(const QRect &r) { return qint64(r.width()) * r.height(); }

void TImage::updateArea(const QRect &area)
{
    // An object moved by a few pixels is erased at its old place and drawn at
    // the new one: rectangles that overlap or touch. Asked apart, they make a
    // paint region of several rectangles, which the raster engine clips span
    // by span (building the clip for every paint, and handing long runs of
    // spans to its worker threads); the one rectangle around them has hardly
    // more pixels and is copied to the screen row by row. Rectangles far
    // apart stay apart, so not many pixels between them are painted for
    // nothing: the joined rectangle may hold at most twice the two's pixels.
    const QRect joined = asked_.united(area);
    if (asked_.isEmpty() || areaOf(joined) <= 2 * (areaOf(asked_) + areaOf(area))) {
        asked_ = joined;
        update(joined);
    } else {
        update(area);
    }
}

void TImage::refreshScreenCopy(const QRegion &part)
{
    const QImage &image = picture_.Image();
    if (image.isNull())
        return;
    if (screen_.size() != image.size()) {
        screen_ = QImage(image.size(), QImage::Format_RGB32);
        stale_ = image.rect();
    }
    screen_.setDevicePixelRatio(image.devicePixelRatio());
    const QRegion todo = stale_ & part;
    // Read only: the view takes the rows without detaching the picture.
    const BitmapView rows{const_cast<std::uint8_t *>(image.constBits()), image.width(),
                          image.height(), image.bytesPerLine()};
    for (const QRect &r : todo)
        CopyToRgb32(rows, Rect(r.left(), r.top(), r.right() + 1, r.bottom() + 1), screen_.bits(),
                    screen_.bytesPerLine());
    stale_ -= todo;
}

void TImage::paintEvent(QPaintEvent *event)
{
    asked_ = QRect();
    QPainter p(this);
    const QImage &image = picture_.Image();
    if (DevicePixels) {
        // The painter works in the screen's device pixels: picture pixel
        // (x, y) lands on screen pixel (x, y) of the control, unscaled, so a
        // stripe of one row stays one line of the TV at any desktop scale.
        const qreal ratio = devicePixelRatioF();
        p.setWorldTransform(QTransform::fromScale(1 / ratio, 1 / ratio));
        QRegion asked;
        for (const QRect &r : event->region())
            asked += toDevice(r);
        paintParts(p, asked);
        return;
    }
    if (Stretch && !image.isNull()) {
        refreshScreenCopy(image.rect());
        p.drawImage(rect(), screen_);
        return;
    }
    paintParts(p, event->region());
}

void TImage::paintParts(QPainter &p, const QRegion &region)
{
    const QImage &image = picture_.Image();
    const QRect placed = image.isNull() ? QRect() : QRect(pictureOrigin(), image.size());
    // Only the parts asked for are brought up to date and copied to the
    // screen: a moving object costs what its squares cost.
    refreshScreenCopy(region.translated(-placed.topLeft()));
    for (const QRect &asked : region) {
        // Beside a smaller picture the control shows its background.
        for (const QRect &around : QRegion(asked).subtracted(placed))
            p.fillRect(around, palette().window());
        const QRect part = asked & placed;
        if (!part.isEmpty())
            p.drawImage(part.topLeft(), screen_, part.translated(-placed.topLeft()));
    }
}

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
    // The line control inside the edit blinks the caret on its timer.
    for (QObject *child : children())
        if (qstrcmp(child->metaObject()->className(), "QWidgetLineControl") == 0)
            child->installEventFilter(this);
}

bool TEdit::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Timer && !caretBlink_) {
        // The caret lies in the edit's field, which the edit fills itself:
        // painted as opaque, nothing beneath it is painted first.
        caretBlink_ = true;
        setAttribute(Qt::WA_OpaquePaintEvent, true);
    }
    return QLineEdit::eventFilter(watched, event);
}

void TEdit::paintEvent(QPaintEvent *event)
{
    if (caretBlink_) {
        caretBlink_ = false;
        setAttribute(Qt::WA_OpaquePaintEvent, false);
        QStyleOptionFrame option;
        initStyleOption(&option);
        const QRect field = style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
        // Anything beyond the field (the frame's rounded corners blend with
        // the box beneath) is painted again with the box first.
        if (!field.contains(event->region().boundingRect()))
            update();
    }
    QLineEdit::paintEvent(event);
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

// ---- TComboBox -----------------------------------------------------------

TComboBox::TComboBox(QWidget *parent) : QComboBox(parent)
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    lineEdit()->installEventFilter(this);
    connect(this, &QComboBox::activated, this, [this](int index) {
        {
            const QSignalBlocker block(this);
            setCurrentIndex(index);
        }
        Application()->Dispatch([this] { Fire(OnChange, this); });
    });
    // Text put into the edit field another way (pasted with the mouse) leaves
    // no entry selected.
    connect(lineEdit(), &QLineEdit::textEdited, this, [this](const QString &text) {
        {
            const QSignalBlocker block(this);
            setCurrentIndex(-1);
            lineEdit()->setText(text);
        }
        Application()->Dispatch([this] { Fire(OnChange, this); });
    });
}

void TComboBox::SetItemIndex(int index)
{
    const QSignalBlocker block(this);
    setCurrentIndex(index);
}

void TComboBox::SetText(const QString &text)
{
    const QSignalBlocker block(this);
    setCurrentIndex(-1);
    setEditText(text);
}

bool TComboBox::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == lineEdit() && event->type() == QEvent::KeyPress && OnKeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // The character the key would type, or the control character of an
        // editing key, so the handler sees every change to the text.
        QChar typed;
        const QString text = key->text();
        if (key->matches(QKeySequence::Paste))
            typed = QChar(0x16);
        else if (key->matches(QKeySequence::Cut))
            typed = QChar(0x18);
        else if (key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo))
            typed = QChar(0x1A);
        else if (key->key() == Qt::Key_Backspace)
            typed = QChar(0x08);
        else if (key->key() == Qt::Key_Delete)
            typed = QChar(0x7F);
        else if (!text.isEmpty() && text[0].isPrint())
            typed = text[0];
        if (!typed.isNull()) {
            Application()->Dispatch([&] { OnKeyPress(this, typed); });
            if (typed.isNull())
                return true;
        }
    }
    return QComboBox::eventFilter(watched, event);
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

// ---- TTimer --------------------------------------------------------------

TTimer::TTimer(QObject *parent) : QObject(parent)
{
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this,
            [this] { Application()->Dispatch([this] { tick(); }); });
    restart();
}

TTimer::~TTimer()
{
    if (leader_)
        leader_->follower_ = nullptr;
    if (follower_)
        follower_->leader_ = nullptr;
}

// Nanoseconds on the steady clock: the ticks of a leader and its follower
// are laid out on it.
static std::int64_t timerClock()
{
    static QElapsedTimer clock = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return clock.nsecsElapsed();
}

static constexpr std::int64_t NsPerMs = 1'000'000;

void TTimer::FollowTicksOf(TTimer *leader)
{
    leader_ = leader;
    leader->follower_ = this;
    restart();
}

bool TTimer::following() const { return leader_ && leader_->enabled_ && leader_->interval_ > 0; }

void TTimer::SetEnabled(bool on)
{
    if (on == enabled_)
        return;
    runDue(timerClock());
    enabled_ = on;
    restart();
}

void TTimer::SetInterval(int ms)
{
    if (ms == interval_)
        return;
    runDue(timerClock());
    interval_ = ms;
    restart();
}

void TTimer::restart()
{
    timer_.stop();
    const bool running = enabled_ && interval_ > 0;
    if (running) {
        schedule_.Restart(timerClock(), interval_ * NsPerMs);
        if (!following())
            timer_.start(interval_);
    }
    if (follower_)
        follower_->leaderChanged();
}

void TTimer::leaderChanged()
{
    if (!enabled_ || interval_ <= 0)
        return;
    if (following()) {
        // The leader takes over at the ticks already laid out.
        timer_.stop();
    } else if (!timer_.isActive()) {
        runDue(timerClock());
        schedule_.Restart(timerClock(), interval_ * NsPerMs);
        timer_.start(interval_);
    }
}

void TTimer::tick()
{
    // A late event stands for the latest tick that has fallen; the follower
    // catches up to that moment, not to the moment the event came.
    const std::int64_t at = schedule_.LatestTickAt(timerClock());
    schedule_.TakeDue(at);
    if (follower_)
        follower_->runDue(at);
    Fire(OnTimer, this);
}

void TTimer::runDue(std::int64_t time)
{
    if (timer_.isActive() || !enabled_ || interval_ <= 0 || !leader_)
        return;
    for (std::int64_t due = schedule_.TakeDue(time); due > 0 && enabled_; --due)
        Fire(OnTimer, this);
}
