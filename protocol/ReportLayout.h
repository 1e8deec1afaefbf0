#pragma once

// How a report's tables go on its pages, as plain numbers (page units): which columns go
// together when a table is wider than the page, how wide each column is when its texts wrap, and
// which rows go on which page. The writer draws what these give.

#include <span>
#include <vector>

namespace workbook::report {

// Columns [first, last) of a table, drawn beside its key columns.
struct ColumnGroup {
    int first = 0;
    int last = 0;
    friend bool operator==(const ColumnGroup &, const ColumnGroup &) = default;
};

// Splits the columns after the first `keys` into groups, in order, each as many as fit `width`
// beside the key columns; a column that does not fit even alone is a group of its own. A table
// of key columns only is one empty group.
std::vector<ColumnGroup> ColumnGroups(std::span<const int> widths, int keys, int width);

// Column widths that together take no more than `width`: the natural widths when they fit,
// otherwise the widest ones narrowed to one width (their texts wrap), none below `least`.
std::vector<int> FittedWidths(std::span<const int> natural, int width, int least);

// Rows [first, last) on one page, under the table's header.
struct RowRange {
    int first = 0;
    int last = 0;
    friend bool operator==(const RowRange &, const RowRange &) = default;
};

// Breaks rows of `heights` onto pages, each part under a header `header` high: the first part
// goes into `room` left on the page now, every other on a page of its own of `pageRoom`. The
// first part is empty when not even the header and one row fit there (the table starts on the
// next page). A row taller than a page goes on one alone. No rows give one empty part.
std::vector<RowRange> PageRows(std::span<const int> heights, int header, int room, int pageRoom);

} // namespace workbook::report
