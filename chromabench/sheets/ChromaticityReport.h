#pragma once

// The chromaticity sheet in the protocol's report: the colours recorded on the chromaticity
// page with the point (Xc, Yc) the page showed and the point its arithmetic gives for R, G, B,
// the error in %, and the recorded points on the diagram picture, each in its colour.

#include "Chromaticity.h"
#include "ReportDocument.h"

#include <QColor>
#include <QImage>

#include <span>

// The page key of the chromaticity page's records.
inline const QString ChromaticityPageKey = QStringLiteral("chromaticity");

// A recorded point: where it is, its colour and its record's number.
struct DiagramPoint {
    Chromaticity point;
    QColor colour;
    int id = 0;
};

// The diagram picture (the page's, or an empty triangle of the primaries when the lab has none)
// at `scale` times its size, with a mark for each point at the pixel the page marks, in the
// point's colour within a black ring; numbered when there are few.
QImage DiagramWithPoints(const QImage &diagram, std::span<const DiagramPoint> points, int scale);

// The error of `found` against `expected` in %, "—" without an expected value.
QString ErrorPercent(double found, double expected);

// The sheet's section, over the page's diagram picture.
workbook::report::Section ChromaticitySection(const workbook::Protocol &protocol,
                                              const QImage &diagram);
