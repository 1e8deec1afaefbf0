#pragma once

// The line scope window "Осциллограф ТВ-строки": the signal of one row of the picture that
// the TV window shows, on a scope screen, with the row picked on a small copy of the
// picture. It follows the TV page live while it is shown.

#include "LineSignal.h"
#include "ScopeWidgets.h"
#include "TvPicture.h"

#include <QRect>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QPushButton;
class QSpinBox;
class TNotebook;

class TLineScope : public QWidget
{
    Q_OBJECT
public:
    // A window over `owner` reading the pages of the TV window; `standard` is the signal the
    // program's TV gets (the black-and-white or the PAL signal).
    TLineScope(QWidget *owner, TNotebook *tvPages, tvsignal::Standard standard);

    int Row() const { return row_; }
    // Picks a row (clamped to the picture).
    void SetRow(int row);
    QSize PictureSize() const { return pictureSize_; }

    // The signal of the chosen row at the sampling clock, as tvline prints it for the same
    // picture and row (its luminance or chrominance alone when one of them is chosen).
    std::vector<tvsignal::LineSample> ClockSamples() const;
    void SaveCsv(const QString &fileName) const;
    void SavePng(const QString &fileName);
    // The folder "Сохранить…" starts in: that of the file chosen last in any of the program's
    // dialogs, else the user's pictures folder, else the documents (DialogFolder).
    QString SaveFolder() const;
    // Asks for the file to save to (the file dialog; tests put their own answer here):
    // caption, the name to start with, the filters and the filter chosen.
    std::function<QString(QWidget *parent, const QString &caption, const QString &start,
                          const QString &filters, QString *chosenFilter)>
        AskSaveName;

    // Shows or hides the measuring cursors (as the check box does).
    void ShowCursors(bool shown);
    // The levels of the chosen row's line between the two time cursors.
    const tvsignal::LineMeasurement &Measurement() const { return measured_; }
    // The span the time cursors take when the TV turns to a page, if the program gives one
    // for that page and picture size (in us from the start of the line); applied at once to
    // the page shown.
    using SpanForPage =
        std::function<std::optional<std::pair<double, double>>(int page, QSize picture)>;
    void SetMeasuringSpans(SpanForPage spans);

    // Looks whether the TV picture changed since the last look and follows it if so. The
    // window's timer runs it every 20 ms while the window is shown.
    void Follow();

    linescope::ScopeScreen *Screen;
    linescope::RowPicker *Picker;
    QSpinBox *RowBox;
    QComboBox *TimeBaseBox;
    QDoubleSpinBox *StartBox;
    QComboBox *ScaleBox;
    QSpinBox *ZeroBox;
    QComboBox *ComponentBox; // the PAL signal only; null for the black-and-white one
    QCheckBox *BandLimitBox;
    QPushButton *SaveButton;
    QLabel *Readout;
    QCheckBox *CursorBox;  // the measuring cursors shown
    QLabel *CursorReadout; // the cursors' times and levels and the measurement between them

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildControls();
    void connectControls();
    tvsignal::LineOptions options(int oversampling) const;
    void settingsChanged();
    void pictureChanged();
    void refreshThumbnail();
    void refreshTrace();
    void saveWithDialog();
    void cursorsChanged();
    void placeSpanForPage();
    tvsignal::Standard standard_;
    linescope::TvPictureSource source_;
    linescope::PictureStamp stamp_;
    QSize pictureSize_{1, 1};
    int row_ = 0;
    std::vector<tvsignal::Rgb> rowPixels_;
    // The trace is worked out while the window is shown: hidden, a change
    // only marks it for the next showing (the program starts without it).
    bool traceStale_ = false;
    QTimer follow_;
    int page_ = -1;
    SpanForPage spans_;
    tvsignal::LineMeasurement measured_;
};
