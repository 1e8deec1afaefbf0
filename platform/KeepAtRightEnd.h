#pragma once

#include <Qt>

class QWidget;

// Keeps `widget` (a child of `host`) at its own size hint at the right end of
// `host`, `gap` pixels from its right edge, at the top or centred on the
// host's height (`vertical`: Qt::AlignTop or Qt::AlignVCenter). It is placed
// again whenever the host is resized, shown or laid out anew (a child's size
// hint changed), so a caption that grows stays whole at the end.
void KeepAtRightEnd(QWidget *widget, QWidget *host, int gap, Qt::Alignment vertical);
