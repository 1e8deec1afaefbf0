#include "DockedSize.h"

#include <QWidget>

#include <algorithm>

QSize DockedMinimumSize(const std::vector<DockedControl> &controls, const QMargins &frame)
{
    // Across the width: the top and bottom boxes each span it; between them
    // the left and right ones sit beside the filling one.
    int across = 0;
    int beside = 0;
    // Down the height: the top and bottom boxes are stacked; the left, right
    // and filling ones share the rest.
    int stacked = 0;
    int between = 0;
    // Controls placed by hand, in the parent's own coordinates; they keep
    // clear of the controls docked at the right and bottom edges.
    int placedRight = 0;
    int placedBottom = 0;
    int rights = 0;
    int bottoms = 0;
    for (const DockedControl &c : controls) {
        switch (c.Align) {
        case alTop:
        case alBottom:
            stacked += c.Geometry.height();
            across = std::max(across, c.Minimum.width());
            if (c.Align == alBottom)
                bottoms += c.Geometry.height();
            break;
        case alLeft:
        case alRight:
            beside += c.Geometry.width();
            between = std::max(between, c.Minimum.height());
            if (c.Align == alRight)
                rights += c.Geometry.width();
            break;
        case alClient:
            beside += c.Minimum.width();
            between = std::max(between, c.Minimum.height());
            break;
        case alNone:
            placedRight = std::max(placedRight, c.Geometry.x() + c.Geometry.width());
            placedBottom = std::max(placedBottom, c.Geometry.y() + c.Geometry.height());
            break;
        }
    }
    const int width = std::max(std::max(across, beside) + frame.left() + frame.right(),
                               placedRight + rights + frame.right());
    const int height = std::max(stacked + between + frame.top() + frame.bottom(),
                                placedBottom + bottoms + frame.bottom());
    return {width, height};
}
