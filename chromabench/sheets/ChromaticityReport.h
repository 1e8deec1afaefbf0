#pragma once

// The chromaticity sheet in the protocol's report: the colours recorded on the chromaticity
// page with the point (Xc, Yc) the page showed and the point its arithmetic gives for R, G, B,
// each point's dominant wavelength (a purple's complementary one) and purity against the white C,
// and the recorded points on the diagram picture, each in its colour, with the construction of
// its wavelength.

#include "Chromaticity.h"
#include "ReportDocument.h"

#include <QColor>
#include <QImage>
#include <QPointF>

#include <optional>
#include <span>

// The page key of the chromaticity page's records.
inline const QString ChromaticityPageKey = QStringLiteral("chromaticity");

// A recorded point: where it is, its colour and its record's number.
struct DiagramPoint {
    Chromaticity point;
    QColor colour;
    int id = 0;
};

// The diagram picture (the page's, or an empty triangle of the primaries and the white C when
// the lab has none) at `scale` times its size, with a mark for each point at the pixel the page
// marks, in the point's colour within a black ring, numbered when there are few; under the marks
// the construction of each point's wavelength (WavelengthConstruction).
QImage DiagramWithPoints(const QImage &diagram, std::span<const DiagramPoint> points, int scale);

// How a point's wavelength is drawn, in the picture's pixels at `scale`: a line from the white
// through the point to where it leaves the diagram (the locus, or the line of purples), for a
// purple a dashed one from the white back to the locus at its complementary wavelength, and the
// wavelength written beside the locus. None for the white.
struct WavelengthConstruction {
    QPointF white;
    QPointF edge;
    // The complementary wavelength's dashed line ends there; for a spectral hue it is `edge`.
    QPointF spectral;
    bool complementary = false;
    QString label;
    QPointF labelAt; // the label's anchor, just beyond the locus
};
std::optional<WavelengthConstruction> ConstructionOf(const Chromaticity &point, int scale);

// The sheet's section, over the page's diagram picture.
workbook::report::Section ChromaticitySection(const workbook::Protocol &protocol,
                                              const QImage &diagram);
