/*
 * Computes the statistics of one result column in passes over the same rows: the first gives
 * count, range and mean, the second the deviation from that mean, the last the rows far from it.
 */
#include "GroupStats.h"

#include <algorithm>
#include <cmath>

namespace tvgroup {

ResultStats StatsOf(std::span<const GroupRow> rows, std::size_t column)
{
    ResultStats stats;
    double sum = 0;
    for (const GroupRow &row : rows) {
        // at() throws for a column out of range; having checked every row here, the later passes
        // can index without a check.
        const std::optional<double> &v = row.results.at(column);
        if (!v)
            continue;
        stats.min = stats.count == 0 ? *v : std::min(stats.min, *v);
        stats.max = stats.count == 0 ? *v : std::max(stats.max, *v);
        sum += *v;
        ++stats.count;
    }
    if (stats.count == 0)
        return stats;
    stats.mean = sum / stats.count;
    if (stats.count < 2)
        return stats;
    double squares = 0;
    for (const GroupRow &row : rows) {
        if (const std::optional<double> &v = row.results[column])
            squares += (*v - stats.mean) * (*v - stats.mean);
    }
    // Divided by one less than the count: values 1, 2, 3 have mean 2 and squares 2, so the
    // deviation is sqrt(2 / 2) = 1.
    stats.deviation = std::sqrt(squares / (stats.count - 1));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::optional<double> &v = rows[i].results[column];
        // The index counts all rows, those without a value included, so it holds only for the same
        // rows in the same order.
        if (v && std::abs(*v - stats.mean) > FarDeviations * stats.deviation)
            stats.far.push_back(i);
    }
    return stats;
}

} // namespace tvgroup
