#pragma once

// How hue and saturation follow the coordinates: the dominant wavelength and the excitation
// purity of a point of the diagram against a white. The ray from the white through the point
// leaves the diagram on the spectral locus, at the dominant wavelength, or on the line of
// purples; a purple has instead the complementary wavelength, where the opposite ray meets the
// locus. The purity is the point's distance from the white over that of the ray's end (1 on the
// locus or the line of purples, 0 at the white). The locus runs straight between its 5 nm
// points.

#include "Chromaticity.h"

#include <QString>

struct DominantWavelength {
    enum class Kind {
        White,         // the point is the white: no wavelength
        Spectral,      // `nm` is the dominant wavelength
        Complementary, // a purple: `nm` is the complementary wavelength
    };
    Kind kind = Kind::White;
    double nm = 0;
    double purity = 0;
    // Where the ray from the white through the point leaves the diagram: on the locus, or on the
    // line of purples.
    Chromaticity edge;
    // The locus at `nm`: `edge` for a spectral hue, behind the white for a purple.
    Chromaticity spectral;
};

// Closer to the white than this purity a point has no hue the sheet could show (its purity
// rounds to 0.00); a grey of the page lands within it.
inline constexpr double WhitePurity = 0.005;

DominantWavelength DominantWavelengthOf(const Chromaticity &point,
                                        const Chromaticity &white = IlluminantC);

// "470 нм", a purple's "537 нм (доп.)", the white's "нет (белый)".
QString WavelengthText(const DominantWavelength &d);
// The purity to two decimals, in the user's locale.
QString PurityText(const DominantWavelength &d);
