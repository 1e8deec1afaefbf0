#pragma once

// The plots of the raster lab's judgement sheets (Qt Charts): the mean grade against the redraw
// frequency, one line a speed; each threshold run's levels against its trials with the turns
// marked; the lowest stripe intensity seen to flicker for each pair of stripe heights; the mean
// grade against the cut-off, one line a picture.

#include "Protocol.h"

class QChart;

namespace workbook::judgement {

// The plot of page `page`'s sheet from its live records, made anew; null for a page without a
// plot or without records to plot. The caller owns it (a chart view takes it).
QChart *ChartOf(const Protocol &protocol, const QString &page);

} // namespace workbook::judgement
