#pragma once

// Pictures of the navigation bar's two image lists, drawn in code: 32 x 32,
// QImage::Format_ARGB32, transparent background, dark outlines. They need a
// QGuiApplication (any platform, offscreen included) but no window.

#include <QImage>

// Catalogue item icon: 0 the introduction (a page of text), 1 an experiment (a TV set).
QImage CatalogueItemIcon(int index);

// Section button picture 0..5: book, moving ball, lamp, TV line on a scope, grey steps, response.
QImage CatalogueSectionPicture(int index);
