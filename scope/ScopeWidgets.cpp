/*
 * Keeps the state of the two widgets, turns mouse input into callbacks and puts off drawing until
 * a picture is asked for. On the screen, the setters store their data, raise stale flags and call
 * update(); Picture() then rebuilds background, trace and cursors in that order, each rebuilt
 * layer forcing the ones above it. Mouse handlers take the position out of the event and leave the
 * work on it to a lambda given to Application()->Dispatch. The row picker keeps no such layers: it
 * draws its thumbnail and row line at each paint.
 */
#include "ScopeWidgets.h"

#include "Application.h"
#include "CursorPaint.h"

#include <QMouseEvent>
#include <QPainter>

namespace linescope {

// ---- ScopeScreen ---------------------------------------------------------------------------

ScopeScreen::ScopeScreen(QWidget *parent) : QWidget(parent)
{
    setMouseTracking(true);
    setCursor(Qt::CrossCursor);
    // Qt no longer erases the widget before a paint, so the picture drawn at 0, 0 has to cover all
    // of it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(360, 260);
    layout_ = LayOutScreen(size());
}

void ScopeScreen::SetView(const ScopeView &view)
{
    view_ = view;
    KeepCursorsOnScreen(layout_, view_, cursors_);
    // cursorsStale_ needs no raising here: Picture() raises it whenever it redraws the trace.
    backgroundStale_ = traceStale_ = true;
    update();
    // The pointer has not moved, but the same pixel may now stand for another time and level.
    readout(pointer_);
}

void ScopeScreen::SetHeader(const QString &header)
{
    if (header == header_)
        return;
    header_ = header;
    backgroundStale_ = traceStale_ = true;
    update();
}

void ScopeScreen::SetSamples(std::vector<tvsignal::LineSample> samples)
{
    samples_ = std::move(samples);
    traceStale_ = true;
    update();
    readout(pointer_);
}

void ScopeScreen::SetCursors(const ScopeCursors &cursors)
{
    cursors_ = cursors;
    cursorsStale_ = true;
    // Hiding the cursors ends a drag in progress, or further mouse moves would go on shifting an
    // unseen line.
    if (!cursors_.shown)
        dragged_ = CursorLine::None;
    update();
}

const QImage &ScopeScreen::Picture()
{
    if (backgroundStale_) {
        background_ = PaintBackground(layout_, view_, header_);
        backgroundStale_ = false;
        traceStale_ = true;
    }
    if (traceStale_) {
        painter_.Paint(background_, layout_, view_, samples_, picture_);
        traceStale_ = false;
        cursorsStale_ = true;
    }
    if (!cursors_.shown)
        return picture_;
    if (cursorsStale_) {
        // The cursors go onto a copy, so picture_ keeps the bare trace and dragging a cursor does
        // not redraw it.
        withCursors_ = picture_.copy();
        PaintCursors(withCursors_, layout_, view_, cursors_);
        cursorsStale_ = false;
    }
    return withCursors_;
}

void ScopeScreen::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.drawImage(0, 0, Picture());
}

void ScopeScreen::resizeEvent(QResizeEvent *)
{
    // The layout has to be new before OnResize runs, as its handler may read Layout(). No update()
    // is needed: Qt paints a widget after its resize.
    layout_ = LayOutScreen(size());
    KeepCursorsOnScreen(layout_, view_, cursors_);
    backgroundStale_ = traceStale_ = true;
    if (OnResize)
        Application()->Dispatch([this] { OnResize(); });
}

void ScopeScreen::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPointF at = event->position();
    Application()->Dispatch([this, at] {
        dragged_ = CursorAt(layout_, view_, cursors_, at);
        // The grabbed line jumps to the pointer at the press itself, so even a click without a
        // move reports through OnCursorsMoved.
        drag(at);
    });
}

void ScopeScreen::mouseMoveEvent(QMouseEvent *event)
{
    pointer_ = event->position().toPoint();
    const QPointF at = event->position();
    Application()->Dispatch([this, at] {
        if (dragged_ != CursorLine::None)
            drag(at);
        else
            showGrab(at);
        readout(pointer_);
    });
}

void ScopeScreen::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPointF at = event->position();
    Application()->Dispatch([this, at] {
        // The last move has to come before dragged_ is cleared, since drag() does nothing without
        // a grabbed line.
        drag(at);
        dragged_ = CursorLine::None;
        showGrab(at);
    });
}

void ScopeScreen::drag(QPointF at)
{
    if (dragged_ == CursorLine::None)
        return;
    MoveCursor(layout_, view_, cursors_, dragged_, at);
    cursorsStale_ = true;
    update();
    if (OnCursorsMoved)
        OnCursorsMoved();
}

void ScopeScreen::showGrab(QPointF at)
{
    // The pointer tells which way a cursor line under it would move.
    switch (CursorAt(layout_, view_, cursors_, at)) {
    case CursorLine::Time1:
    case CursorLine::Time2:
        setCursor(Qt::SizeHorCursor);
        break;
    case CursorLine::Level1:
    case CursorLine::Level2:
        setCursor(Qt::SizeVerCursor);
        break;
    case CursorLine::None:
        setCursor(Qt::CrossCursor);
        break;
    }
}

void ScopeScreen::leaveEvent(QEvent *)
{
    // A point outside the widget, so that later calls from SetView() or SetSamples() also send the
    // empty text.
    pointer_ = QPoint(-1, -1);
    Application()->Dispatch([this] { readout(pointer_); });
}

void ScopeScreen::readout(QPoint at)
{
    if (!OnReadout)
        return;
    if (!layout_.screen.contains(at)) {
        OnReadout(QString());
        return;
    }
    const double us = XToTime(layout_, view_, at.x());
    // The second value is the level at the pointer's height, the third that of the samples at the
    // same time.
    OnReadout(ReadoutText(us, YToVolts(layout_, view_, at.y()), LevelAt(samples_, us)));
}

// ---- RowPicker -----------------------------------------------------------------------------

RowPicker::RowPicker(QWidget *parent) : QWidget(parent)
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::ClickFocus);
    setMinimumSize(160, 120);
}

void RowPicker::SetPicture(const QImage &thumbnail, QSize pictureSize)
{
    thumbnail_ = thumbnail;
    // At least 1 x 1, so the row conversions never get a height of zero.
    pictureSize_ = pictureSize.expandedTo(QSize(1, 1));
    update();
}

void RowPicker::SetRow(int row)
{
    if (row == row_)
        return;
    row_ = row;
    update();
}

void RowPicker::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(30, 33, 36));
    const QRect r = PictureRect();
    p.drawImage(r.topLeft(), thumbnail_);
    // The chosen row: a bright line with a dark edge, so that it shows on white and black
    // alike, and a notch on either side of the picture.
    const int y = PickerRowY(r, pictureSize_.height(), row_);
    p.fillRect(QRect(r.left(), y - 1, r.width(), 3), QColor(0, 0, 0, 150));
    p.fillRect(QRect(r.left(), y, r.width(), 1), QColor(110, 255, 140));
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(110, 255, 140));
    const QPolygon leftNotch(
        {QPoint(r.left() - 7, y - 4), QPoint(r.left() - 1, y), QPoint(r.left() - 7, y + 4)});
    // QRect::right() is left + width - 1, hence the uneven offsets: for a picture from 10 to 110
    // the tips lie at 9 and 111, one pixel off either edge.
    const QPolygon rightNotch(
        {QPoint(r.right() + 8, y - 4), QPoint(r.right() + 2, y), QPoint(r.right() + 8, y + 4)});
    p.drawPolygon(leftNotch);
    p.drawPolygon(rightNotch);
}

void RowPicker::resizeEvent(QResizeEvent *)
{
    if (OnResize)
        Application()->Dispatch([this] { OnResize(); });
}

void RowPicker::mousePressEvent(QMouseEvent *event) { pick(event->position().toPoint().y()); }

void RowPicker::mouseMoveEvent(QMouseEvent *event)
{
    if (event->buttons() != Qt::NoButton)
        pick(event->position().toPoint().y());
}

// Reports the row without storing it: the line moves once SetRow() is called.
void RowPicker::pick(int y)
{
    const int row = PickerRowAt(PictureRect(), pictureSize_.height(), y);
    Application()->Dispatch([this, row] {
        if (OnPick)
            OnPick(row);
    });
}

} // namespace linescope
