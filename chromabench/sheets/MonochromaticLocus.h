#pragma once

// The spectral locus of the CIE 1931 standard colorimetric observer (2°): the chromaticity of
// each spectral colour from 380 to 780 nm in 5 nm steps, as published (MonochromaticLocus.csv).

#include <span>

struct LocusPoint {
    int nm = 0;
    double x = 0;
    double y = 0;
};

// The table, 380 nm first; the line of purples closes it from its last point to its first.
std::span<const LocusPoint> MonochromaticLocus();
