/*
 * Holds the spectral locus as a constant table and hands out a read-only view of it.
 */
#include "MonochromaticLocus.h"

#include <iterator>

namespace {

// The rows of MonochromaticLocus.csv, written out by the build.
constexpr LocusPoint Table[] = {
#include "MonochromaticLocusRows.inc"
};

constexpr bool InFiveNanometreSteps()
{
    for (std::size_t i = 0; i < std::size(Table); ++i)
        if (Table[i].nm != 380 + 5 * int(i))
            return false;
    return true;
}
// (780 - 380) / 5 + 1 = 81 rows; a missing or misplaced row stops the build.
static_assert(std::size(Table) == 81 && InFiveNanometreSteps(), "380 to 780 nm in 5 nm steps");

} // namespace

std::span<const LocusPoint> MonochromaticLocus() { return Table; }
