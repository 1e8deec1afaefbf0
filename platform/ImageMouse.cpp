// The mouse on an image control: its pointer and its events, which a page
// that picks points on its picture (a diagram) handles.
#include "Image.h"

#include "Application.h"

#include <QEnterEvent>
#include <QMouseEvent>

void TImage::SetCursor(TCursor cursor)
{
    if (cursor == cursor_)
        return;
    cursor_ = cursor;
    if (cursor == crCross)
        setCursor(Qt::CrossCursor);
    else
        unsetCursor();
}

QPoint TImage::PicturePoint(QPoint at) const
{
    if (picture_.Empty())
        return at;
    const int w = picture_.Width(), h = picture_.Height();
    if (Stretch && width() > 0 && height() > 0)
        return QPoint(at.x() * w / width(), at.y() * h / height());
    if (Center)
        return at - QPoint((width() - w) / 2, (height() - h) / 2);
    return at;
}

void TImage::mousePressEvent(QMouseEvent *event)
{
    const QPoint at = PicturePoint(event->position().toPoint());
    const Qt::MouseButton button = event->button();
    const Qt::KeyboardModifiers keys = event->modifiers();
    Application()->Dispatch([&] {
        if (OnMouseDown)
            OnMouseDown(this, button, keys, at.x(), at.y());
    });
}

void TImage::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint at = PicturePoint(event->position().toPoint());
    const Qt::MouseButtons buttons = event->buttons();
    const Qt::KeyboardModifiers keys = event->modifiers();
    Application()->Dispatch([&] {
        if (OnMouseMove)
            OnMouseMove(this, buttons, keys, at.x(), at.y());
    });
}

void TImage::enterEvent(QEnterEvent *event)
{
    // Moves without a button held reach the image only while it tracks them.
    setMouseTracking(bool(OnMouseMove));
    QWidget::enterEvent(event);
}
