#pragma once

// The group against itself: for each result, the mean, the standard deviation and the range of
// the students' values, and the values far from the group's (more than two standard deviations
// from the mean), which the teacher should look at. Plain values.

#include "GroupRows.h"

#include <span>

namespace tvgroup {

// How far from the mean, in standard deviations, a value counts as far from the group.
constexpr double FarDeviations = 2;

struct ResultStats {
    int count = 0; // the rows with a value
    double mean = 0;
    double deviation = 0; // the sample standard deviation; 0 for fewer than two values
    double min = 0;
    double max = 0;
    // Indexes into the rows of the values more than FarDeviations from the mean.
    std::vector<std::size_t> far;
};

// The statistics of result `column` (an index into ResultColumns()) over `rows`.
ResultStats StatsOf(std::span<const GroupRow> rows, std::size_t column);

} // namespace tvgroup
