#include "ScopeWidgets.h"

#include "Application.h"

#include <QMouseEvent>
#include <QPainter>

namespace linescope {

// ---- ScopeScreen ---------------------------------------------------------------------------

ScopeScreen::ScopeScreen(QWidget *parent) : QWidget(parent)
{
    setMouseTracking(true);
    setCursor(Qt::CrossCursor);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(360, 260);
    layout_ = LayOutScreen(size());
}

void ScopeScreen::SetView(const ScopeView &view)
{
    view_ = view;
    backgroundStale_ = traceStale_ = true;
    update();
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
    }
    return picture_;
}

void ScopeScreen::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.drawImage(0, 0, Picture());
}

void ScopeScreen::resizeEvent(QResizeEvent *)
{
    layout_ = LayOutScreen(size());
    backgroundStale_ = traceStale_ = true;
    if (OnResize)
        Application()->Dispatch([this] { OnResize(); });
}

void ScopeScreen::mouseMoveEvent(QMouseEvent *event)
{
    pointer_ = event->position().toPoint();
    Application()->Dispatch([this] { readout(pointer_); });
}

void ScopeScreen::leaveEvent(QEvent *)
{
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

void RowPicker::pick(int y)
{
    const int row = PickerRowAt(PictureRect(), pictureSize_.height(), y);
    Application()->Dispatch([this, row] {
        if (OnPick)
            OnPick(row);
    });
}

} // namespace linescope
