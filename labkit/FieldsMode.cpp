/*
 * Lays a presenter window over the TV window's notebook, feeds it pictures of the open page and
 * keeps the check box and status text in step. A click, a new placement or a new refresh rate
 * leads to apply(), which reads the setting again, works out a schedule for the rate and makes or
 * drops the presenter. While one exists, paints inside the notebook queue a grab of the page, and
 * moves of the TV window queue follow(), which lines the presenter up again. The presenter's
 * existence is the shared state: without it the grabs and follow() do nothing, so a timer that
 * fires after the mode went off has no effect.
 */
#include "FieldsMode.h"

#include "Application.h"
#include "FieldPresenter.h"
#include "FieldsSetting.h"
#include "Forms.h"
#include "TvScreenChoice.h"
#include "Unit_FormTv.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QEvent>
#include <QImage>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QTimer>

QString RefreshesWord(int n)
{
    const int tens = n % 100;
    const int ones = n % 10;
    // The last two digits come first, because 11 to 14 take the plural whatever their last digit:
    // 12 gives "обновлений", though 22 gives "обновления" and 21 "обновление".
    if (tens >= 11 && tens <= 14)
        return QStringLiteral("обновлений");
    if (ones == 1)
        return QStringLiteral("обновление");
    if (ones >= 2 && ones <= 4)
        return QStringLiteral("обновления");
    return QStringLiteral("обновлений");
}

QString FieldsLineText(const FieldScheduleResult &result, RefreshTiming timing)
{
    if (!result.Schedule)
        return QString::fromStdString(result.Refusal);
    const FieldSchedule &schedule = *result.Schedule;
    const QLocale russian(QLocale::Russian, QLocale::Russia);
    const double fieldHz = schedule.FieldHz();
    const double whole = std::round(fieldHz);
    // A rate within 0.005 of a whole number is written as that number: 49.998 reads "50", while
    // 59.94 is 0.06 away from 60 and reads "59,94", with the Russian comma.
    const QString rate = std::abs(fieldHz - whole) < 0.005 ? russian.toString(int(whole))
                                                           : russian.toString(fieldHz, 'f', 2);
    const int k = schedule.RefreshesPerField;
    QString text = QStringLiteral("Поля кинескопа: %1 полей/с, %2 %3 на поле")
                       .arg(rate)
                       .arg(k)
                       .arg(RefreshesWord(k));
    if (timing == RefreshTiming::SelfPaced)
        text += QStringLiteral("; без кадрового гасящего импульса: ТВ отсчитывает обновления сам");
    return text;
}

FieldsMode::FieldsMode(TForm *main, TForm_Tv *tv, TTvScreenChoice *line)
    : QObject(main), tv_(tv), check_(new QCheckBox(QStringLiteral("Поля кинескопа"), line)),
      status_(new QLabel(line))
{
    check_->setToolTip(QStringLiteral(
        "Показывать на ТВ поля кинескопа: каждое поле одно обновление, затем черно"));
    // The cast gives null when the line has no box layout; the widgets then stay children of the
    // line without a place in it.
    if (auto *row = qobject_cast<QBoxLayout *>(line->layout())) {
        row->insertWidget(0, check_);
        row->insertWidget(1, status_);
    }
    // clicked comes from the user alone. The setChecked() in apply() does not emit it, so showing
    // the state does not save it as a setting.
    connect(check_, &QCheckBox::clicked, this, [this](bool checked) {
        Application()->Dispatch([this, checked] {
            // Saved first, since apply() takes the state from the setting and not from the box.
            SaveFieldsSetting(checked);
            apply();
        });
    });
    connect(tv_, &TForm_Tv::Placed, this, &FieldsMode::apply);
    connect(tv_, &TForm_Tv::RatesChanged, this, &FieldsMode::apply);
    connect(tv_, &TForm_Tv::DeviceSizeChanged, this, &FieldsMode::follow);
    tv_->installEventFilter(this);
    // Every page's picture is on the TV window's notebook: a repaint of any
    // of its controls is a new picture to show by fields.
    tv_->Notebook->installEventFilter(this);
    // findChildren goes down the whole tree, so controls nested in the pages are watched as well,
    // as they exist at this moment.
    for (QWidget *control : tv_->Notebook->findChildren<QWidget *>())
        control->installEventFilter(this);
    apply();
}

// Defined here because unique_ptr needs the whole FieldPresenter class to delete it, and the
// header only declares its name.
FieldsMode::~FieldsMode() = default;

bool FieldsMode::Showing() const { return presenter_ != nullptr; }

FieldPresenter *FieldsMode::Presenter() const { return presenter_.get(); }

QString FieldsMode::Refusal() const
{
    return on_ && !schedule_.Schedule ? QString::fromStdString(schedule_.Refusal) : QString();
}

FieldsRecord FieldsMode::TakeRecord()
{
    FieldsRecord record;
    record.RefreshHz = tv_->RefreshRate();
    record.On = on_;
    // Without a presenter the field rate and the dropped count keep their zeros, even with On
    // true, as when the rate has no schedule.
    if (presenter_) {
        record.FieldHz = presenter_->Schedule().FieldHz();
        record.DroppedSinceLast = presenter_->Log().TakeSinceMark().Dropped;
    }
    return record;
}

void FieldsMode::apply()
{
    const QString output = tv_->TvScreen() ? tv_->TvScreen()->name() : QString();
    on_ = FieldsOn(output);
    check_->setChecked(on_);
    schedule_ = ScheduleFields(tv_->RefreshRate());
    // With the mode on but no schedule for the rate, on_ stays true, so the box stays checked and
    // the line gives the refusal.
    if (!on_ || !schedule_.Schedule) {
        presenter_.reset();
        showStatus();
        return;
    }
    if (!presenter_) {
        presenter_ = std::make_unique<FieldPresenter>();
        // Over the TV window and never in the user's way: the keys and the
        // mouse stay with the windows below.
        presenter_->setFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                             Qt::WindowDoesNotAcceptFocus | Qt::WindowTransparentForInput |
                             Qt::X11BypassWindowManagerHint);
        // Connected where the presenter is made, so repeated runs of apply() do not add up
        // connections.
        connect(presenter_.get(), &FieldPresenter::TimingChanged, this, &FieldsMode::showStatus);
    }
    // apply() also runs when the window is merely placed anew; an unchanged schedule is not set
    // again.
    if (presenter_->Schedule().RefreshHz != schedule_.Schedule->RefreshHz ||
        presenter_->Schedule().RefreshesPerField != schedule_.Schedule->RefreshesPerField)
        presenter_->SetSchedule(*schedule_.Schedule);
    follow();
    // follow() at most queues a grab for later. This one is made at once, so that the presenter
    // has a picture before it starts.
    grabPage();
    presenter_->Start();
    showStatus();
}

void FieldsMode::showStatus()
{
    if (!on_) {
        status_->clear();
        return;
    }
    // Without a presenter there is no schedule either, and the text is the refusal, which does not
    // depend on the timing passed here.
    status_->setText(FieldsLineText(schedule_, presenter_ ? presenter_->Timing()
                                                          : RefreshTiming::VerticalBlank));
    // The window's title says the same, for whoever lists the desktop's windows.
    if (presenter_)
        presenter_->setTitle(QStringLiteral("ТВ: ") + status_->text());
}

void FieldsMode::follow()
{
    if (!presenter_)
        return;
    if (!tv_->isVisible()) {
        presenter_->hide();
        return;
    }
    QWidget *page = tv_->Notebook;
    presenter_->setScreen(tv_->screen());
    // The presenter is a window of its own, so it needs the notebook's place in screen
    // coordinates.
    presenter_->setGeometry(QRect(page->mapToGlobal(QPoint(0, 0)), page->size()));
    if (!presenter_->isVisible())
        presenter_->show();
    presenter_->raise();
    queueGrab();
}

bool FieldsMode::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Paint:
        // render() in grabPage() sends paint events to these same widgets; without the flag each
        // grab would queue the next one without end.
        if (!grabbing_ && watched != tv_)
            queueGrab();
        break;
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
        // A filter sees an event before its window has handled it, so follow() waits for the next
        // turn of the event loop.
        if (watched == tv_)
            QTimer::singleShot(0, this, &FieldsMode::follow);
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void FieldsMode::queueGrab()
{
    if (!presenter_ || grabQueued_)
        return;
    grabQueued_ = true;
    // Once the repaints of a change are done, not once each.
    QTimer::singleShot(0, this, [this] {
        grabQueued_ = false;
        grabPage();
    });
}

void FieldsMode::grabPage()
{
    if (!presenter_)
        return;
    QWidget *page = tv_->Notebook;
    const qreal ratio = page->devicePixelRatioF();
    // The picture is in device pixels: a page of 800 x 600 at a ratio of 1.5 makes 1200 x 900.
    // With the ratio set on the image, render() still draws in the page's own coordinates.
    QImage picture((QSizeF(page->size()) * ratio).toSize(), QImage::Format_RGB32);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::black);
    grabbing_ = true;
    page->render(&picture);
    grabbing_ = false;
    presenter_->SetPicture(picture);
}

FieldsMode *InstallFieldsMode(TForm *main, TForm_Tv *tv, TTvScreenChoice *line)
{
    return new FieldsMode(main, tv, line);
}
