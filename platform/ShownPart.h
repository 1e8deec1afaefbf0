#pragma once

#include <QRect>

#include <functional>

class QWidget;

// The part of a control that the view of its page shows while the page is
// wider than the view and scrolls sideways (a main window's page on a small
// or scaled screen): `control` is the control's rectangle on the page, the
// page is `pageWidth` wide, its view `viewWidth` wide and scrolled `scrollX`
// pixels to the right. The part is in the control's own coordinates and as
// high as the control; it is the whole control where the view holds the
// page's whole width, or where none of the control is in sight.
QRect ShownPart(const QRect &control, int pageWidth, int viewWidth, int scrollX);

// The same for a control as it stands on its page: the whole control where
// no scrolling view holds its page (a TV window's page).
QRect ShownPart(const QWidget *control);

// Runs `relayout` whenever the part of `control` in sight may have changed:
// its page scrolled sideways, the view or the control resized, moved or
// shown.
void FollowShownPart(QWidget *control, std::function<void()> relayout);
