#pragma once

#include <Qt>

class QWidget;

// Which right end a widget is kept at: the host's own, or that of the part
// of the host in sight where the host lies on a page that scrolls sideways
// (a line across the page whose button must be seen without scrolling).
enum class RightEnd { OfHost, InSight };

// Keeps `widget` (a child of `host`) at its own size hint at the right end of
// `host`, `gap` pixels from its right edge, at the top or centred on the
// host's height (`vertical`: Qt::AlignTop or Qt::AlignVCenter). It is placed
// again whenever the host is resized, shown or laid out anew (a child's size
// hint changed), so a caption that grows stays whole at the end; kept at the
// end in sight, also whenever the host's page scrolls sideways.
void KeepAtRightEnd(QWidget *widget, QWidget *host, int gap, Qt::Alignment vertical,
                    RightEnd end = RightEnd::OfHost);
