#pragma once

#include "Align.h"

#include <QMargins>
#include <QRect>
#include <QSize>

#include <vector>

class QWidget;

// A control of a parent as the docking sees it: how it is docked, where it
// stands (its height counts for a top or bottom one, its width for a left or
// right one, its whole rectangle for one placed by hand) and the least size
// its own contents need.
struct DockedControl {
    TAlign Align = alNone;
    QRect Geometry;
    QSize Minimum;
};

// The least size of a parent whose controls are docked as `controls` (in
// the order they were made) within `frame` (its border and caption): the
// boxes at the top and bottom keep their heights and are as wide as their
// contents need, the left and right ones keep their widths, the filling one
// gets at least its least size, and a control placed by hand lies whole
// inside the parent, left of the controls docked at its right edge and
// above those docked at its bottom.
QSize DockedMinimumSize(const std::vector<DockedControl> &controls, const QMargins &frame);

// The same for a real parent, its controls read as they stand now, each
// docked one with the least size of its own contents (a group box holding
// the controls of a setting). Hidden controls and overlays take no room.
QSize DockedMinimumSize(const QWidget *parent);
