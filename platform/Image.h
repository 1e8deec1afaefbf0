#pragma once

#include "Graphics.h"
#include "Mouse.h"

#include <QImage>
#include <QRegion>
#include <QWidget>

#include <optional>

// An image control: shows its picture at natural size at the top-left corner,
// centred, or stretched over the control. Drawing on Canvas() draws into the
// picture, which is created on first use at the control's size at that moment.
// A drawing repaints only the part of the control it changed; a load, a
// resize or rows written directly repaint all of it.
class TImage : public QWidget
{
    Q_OBJECT
public:
    explicit TImage(QWidget *parent = nullptr);

    // The picture; loading it from a file replaces what is shown.
    TBitmap &Picture() { return picture_; }
    TCanvas *Canvas();
    bool Center = false;
    bool Stretch = false;
    // A picture in the screen's device pixels (the TV's): made at the
    // control's device size and painted one picture pixel to one screen
    // pixel, whatever scale the desktop runs at. Not stretched.
    bool DevicePixels = false;
    // The size the picture is made at and drawn in: the control's size, in
    // device pixels for a device-pixel image.
    int Width() const;
    int Height() const;

    // The pointer over the image, and the mouse going down on it or moving
    // over it, at the point of the picture under the pointer; raised through
    // the dispatcher (ImageMouse.cpp).
    TCursor Cursor() const { return cursor_; }
    void SetCursor(TCursor cursor);
    TMouseEvent OnMouseDown;
    TMouseMoveEvent OnMouseMove;
    // The picture point shown at a point of the control.
    QPoint PicturePoint(QPoint controlPoint) const;
    // Where the picture's top-left corner lies on the control, unstretched,
    // in the pixels the picture is drawn in (the TV's device pixels for a
    // device-pixel image): what the screen shows around and of the picture.
    QPoint PictureOrigin() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;

private:
    // A rectangle of picture pixels as the control's (logical) pixels that
    // cover it, and the control's as device pixels.
    QRect toControl(const QRect &picturePixels) const;
    QRect toDevice(const QRect &controlPixels) const;
    // The parts of the control asked for, in the picture's pixels.
    void paintParts(QPainter &p, const QRegion &region);
    void pictureChanged(const std::optional<TRect> &area);
    // Asks for a repaint of `area` (control coordinates), joined with the
    // area asked before it since the last paint when the rectangle holding
    // both is at most twice as large as the two apart.
    void updateArea(const QRect &area);
    // Brings the screen copy up to date within `part` (picture coordinates).
    void refreshScreenCopy(const QRegion &part);
    TBitmap picture_;
    // The picture as the screen shows it, in the format the raster engine
    // paints without converting; copied from the picture's rows only where
    // they changed, and only when that part is painted.
    QImage screen_;
    // The parts of the screen copy the picture no longer matches.
    QRegion stale_;
    // The rectangle asked to be repainted since the last paint, which the
    // next drawing may join.
    QRect asked_;
    TCursor cursor_ = crDefault;
};
