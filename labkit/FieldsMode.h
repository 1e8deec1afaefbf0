#pragma once

// The picture tube's fields as a mode of the TV output: with it on, a
// presenter over the TV window shows the open page's picture one field at a
// time, refresh by refresh; with it off the pages draw as ever. The line at
// the bottom of the main window has its check box and says what the TV shows.

#include "FieldSchedule.h"
#include "RefreshLog.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

class FieldPresenter;
class QCheckBox;
class QLabel;
class TForm;
class TForm_Tv;
class TTvScreenChoice;

// "обновление", "обновления" or "обновлений", as Russian counts n of them.
QString RefreshesWord(int n);

// What the line says of the fields: "Поля кинескопа: 50 полей/с, 2 обновления
// на поле", or the schedule's refusal; where the swap does not wait for the
// vertical blank, that the TV counts its refreshes itself.
QString FieldsLineText(const FieldScheduleResult &result, RefreshTiming timing);

class FieldsMode : public QObject
{
    Q_OBJECT
public:
    FieldsMode(TForm *main, TForm_Tv *tv, TTvScreenChoice *line);
    ~FieldsMode() override;

    bool On() const { return on_; }
    // Whether the TV shows the fields now: on, at a rate that has them.
    bool Showing() const;
    // The presenter while the fields are shown, else null.
    FieldPresenter *Presenter() const;
    QCheckBox *Check() const { return check_; }
    QLabel *Status() const { return status_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void apply();
    void follow();
    void queueGrab();
    void grabPage();
    void showStatus();

    TForm_Tv *tv_;
    QCheckBox *check_;
    QLabel *status_;
    bool on_ = false;
    FieldScheduleResult schedule_;
    std::unique_ptr<FieldPresenter> presenter_;
    bool grabQueued_ = false;
    bool grabbing_ = false;
};

// Puts the mode's check box and words into the line at the bottom.
FieldsMode *InstallFieldsMode(TForm *main, TForm_Tv *tv, TTvScreenChoice *line);
