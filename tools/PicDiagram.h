#pragma once

#include <QImage>
#include <QString>

namespace picgen {

// The chromaticity diagram of the colour lab, 360 x 376: the (x, y) chart with
// the spectral locus and the colour triangle, whose inside holds only the three
// inside colours and holds them exactly where a click picks a colour.
QImage chromaticityDiagram();

// Writes it as a 24-bit BMP at path; false on failure.
bool writeDiagram(const QString &path);

} // namespace picgen
