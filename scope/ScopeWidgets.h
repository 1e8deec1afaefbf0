#pragma once

// The two drawn parts of the line scope window: the screen with the trace, and the small
// picture of the TV image that shows and picks the row.

#include "LineSignal.h"
#include "ScopeLayout.h"
#include "ScopePaint.h"

#include <QImage>
#include <QWidget>

#include <functional>
#include <vector>

namespace linescope {

// The scope screen. The picture is drawn when it is shown after a change; the pointer's
// time and level go to OnReadout. The measuring cursors, when shown, are dragged with the
// left button; their new places go to OnCursorsMoved.
class ScopeScreen : public QWidget
{
    Q_OBJECT
public:
    explicit ScopeScreen(QWidget *parent = nullptr);

    void SetView(const ScopeView &view);
    const ScopeView &View() const { return view_; }
    void SetHeader(const QString &header);
    void SetSamples(std::vector<tvsignal::LineSample> samples);
    const std::vector<tvsignal::LineSample> &Samples() const { return samples_; }
    void SetCursors(const ScopeCursors &cursors);
    const ScopeCursors &Cursors() const { return cursors_; }
    const ScreenLayout &Layout() const { return layout_; }
    // The picture as shown (drawn first if a change is pending).
    const QImage &Picture();

    // The read-out text for the pointer, or an empty text when it leaves the screen.
    std::function<void(const QString &)> OnReadout;
    // Called when a new size changes the pixels per microsecond (and so the samples needed).
    std::function<void()> OnResize;
    // Called while a cursor line is dragged, with the cursors' new places.
    std::function<void()> OnCursorsMoved;

    QSize sizeHint() const override { return {640, 420}; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void readout(QPoint at);
    void drag(QPointF at);
    void showGrab(QPointF at);

    ScopeView view_;
    QString header_;
    std::vector<tvsignal::LineSample> samples_;
    ScreenLayout layout_;
    QImage background_;
    QImage picture_;
    QImage withCursors_; // picture_ with the cursors over it
    TracePainter painter_;
    bool backgroundStale_ = true;
    bool traceStale_ = true;
    bool cursorsStale_ = true;
    QPoint pointer_{-1, -1};
    ScopeCursors cursors_;
    CursorLine dragged_ = CursorLine::None;
};

// The small picture of the TV image with a line across the chosen row. A press or a drag
// with any button picks the row under the pointer (through OnPick).
class RowPicker : public QWidget
{
    Q_OBJECT
public:
    explicit RowPicker(QWidget *parent = nullptr);

    // The shrunk picture (as big as PictureRect()) and the size of the picture it shows.
    void SetPicture(const QImage &thumbnail, QSize pictureSize);
    void SetRow(int row);
    int Row() const { return row_; }
    QSize PictureSize() const { return pictureSize_; }
    // Where the picture is drawn in the widget.
    QRect PictureRect() const { return PickerPictureRect(size(), pictureSize_); }

    std::function<void(int row)> OnPick;
    // Called when a new size asks for a new shrunk picture.
    std::function<void()> OnResize;

    QSize sizeHint() const override { return {224, 168}; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    void pick(int y);

    QImage thumbnail_;
    QSize pictureSize_{1, 1};
    int row_ = 0;
};

} // namespace linescope
