#pragma once

// Drawing of the navigation bar's pictures, shared by both labs: 32 x 32,
// QImage::Format_ARGB32, transparent background, dark outlines, painted
// antialiased in code. They need a QGuiApplication (any platform, offscreen
// included) but no window. Coordinates on half pixels put one-pixel outlines
// exactly on the pixel grid.

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPen>

#include <functional>

constexpr int IconSize = 32;
extern const QColor IconOutline;

// A transparent 32 x 32 picture painted by draw.
QImage PaintIcon(const std::function<void(QPainter &)> &draw);
QPen OutlinePen(double width = 1.0, QColor colour = IconOutline);

// A sheet of paper with a folded corner and lines of text.
void DrawTextPage(QPainter &p);
// A wooden TV set with a blue screen, two knobs and a V antenna.
void DrawTvSet(QPainter &p);
// An open book: two pages with lines over a blue cover.
void DrawBook(QPainter &p);
// The front of an oscilloscope: grey body, dark green screen and graticule;
// the caller draws the trace inside (4.5, 6.5)..(27.5, 25.5).
void DrawScopeFace(QPainter &p);

// Catalogue item icon of both labs: 0 the introduction (a page of text), 1 an
// experiment (a TV set).
QImage CatalogueItemIcon(int index);
