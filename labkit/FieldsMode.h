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

#include <cstdint>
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

// What a flicker record says of the TV's fields: the TV's refresh rate, whether
// the mode was on, the field rate the TV showed (0 when it showed steady
// frames), and the refreshes dropped since the last record.
struct FieldsRecord {
    double RefreshHz = 0;
    bool On = false;
    double FieldHz = 0;
    std::uint64_t DroppedSinceLast = 0;
};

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
    // Why the fields cannot be shown with the mode on (the TV's rate no
    // multiple of 50 Hz); empty when they can, or when the mode is off.
    QString Refusal() const;
    // The fields as a record made now says them; the dropped refreshes count
    // again from here.
    FieldsRecord TakeRecord();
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
