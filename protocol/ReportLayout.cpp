#include "ReportLayout.h"

#include <algorithm>
#include <numeric>

namespace workbook::report {

std::vector<ColumnGroup> ColumnGroups(std::span<const int> widths, int keys, int width)
{
    const int count = int(widths.size());
    keys = std::clamp(keys, 0, count);
    const int keyWidth = std::accumulate(widths.begin(), widths.begin() + keys, 0);
    std::vector<ColumnGroup> groups;
    if (keys == count)
        return {{keys, keys}};
    int first = keys, used = keyWidth;
    for (int c = keys; c < count; ++c) {
        if (c > first && used + widths[std::size_t(c)] > width) {
            groups.push_back({first, c});
            first = c;
            used = keyWidth;
        }
        used += widths[std::size_t(c)];
    }
    groups.push_back({first, count});
    return groups;
}

std::vector<int> FittedWidths(std::span<const int> natural, int width, int least)
{
    std::vector<int> widths(natural.begin(), natural.end());
    if (widths.empty() || std::accumulate(widths.begin(), widths.end(), 0) <= width)
        return widths;
    // The widest columns are brought down to a common width, the narrow ones kept: the cap is
    // the largest with which everything fits.
    std::vector<int> sorted = widths;
    std::sort(sorted.begin(), sorted.end());
    int cap = least;
    for (int candidate = sorted.back(); candidate >= least; --candidate) {
        int total = 0;
        for (int w : sorted)
            total += std::min(w, candidate);
        if (total <= width) {
            cap = candidate;
            break;
        }
    }
    for (int &w : widths)
        w = std::max(least, std::min(w, cap));
    return widths;
}

std::vector<RowRange> PageRows(std::span<const int> heights, int header, int room, int pageRoom)
{
    const int count = int(heights.size());
    std::vector<RowRange> parts;
    int first = 0, used = header, available = room;
    for (int r = 0; r < count; ++r) {
        const int h = heights[std::size_t(r)];
        if (used + h > available) {
            if (r > first) {
                parts.push_back({first, r});
                first = r;
                used = header;
                available = pageRoom;
            } else if (parts.empty() && room < pageRoom) {
                // Not even the first row fits below what the page holds already.
                parts.push_back({0, 0});
                used = header;
                available = pageRoom;
            }
        }
        // A row taller than a page goes there alone all the same.
        used += h;
    }
    parts.push_back({first, count});
    return parts;
}

} // namespace workbook::report
