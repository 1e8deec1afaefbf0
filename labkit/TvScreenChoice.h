#pragma once

// The line at the bottom of a lab's main window that tells which screen shows
// the TV picture (name, size in device pixels, refresh rate) and lets the
// user pick another screen, or the window on the monitor; the choice is kept
// for the next start.

#include <QSize>
#include <QString>
#include <QWidget>

class QComboBox;
class QLabel;
class TForm;
class TForm_Tv;

// A screen as the list shows it: "HDMI-1, 1920 × 1080, 60 Гц" (a refresh
// rate that is not whole to two decimals, none when the screen gives none).
QString TvScreenText(const QString &name, QSize deviceSize, double refreshHz);

// The note while there is no TV.
QString NoTvNote();

class TTvScreenChoice : public QWidget
{
    Q_OBJECT
public:
    TTvScreenChoice(TForm *main, TForm_Tv *tv);

    // The height of the line in logical pixels.
    static constexpr int LineHeight = 24;

    QComboBox *List() const { return list_; }
    QLabel *Note() const { return note_; }

private:
    void refill();
    void choose(int index);
    TForm *main_;
    TForm_Tv *tv_;
    QLabel *note_;
    QComboBox *list_;
    bool filling_ = false;
};

// Docks the line at the bottom of the main window.
TTvScreenChoice *InstallTvScreenChoice(TForm *main, TForm_Tv *tv);
