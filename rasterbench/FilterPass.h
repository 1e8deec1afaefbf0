#pragma once

#include "BitmapView.h"

#include <array>
#include <functional>

// One low-pass kernel of the bandwidth page: number 0 is the cut-off value shown in the
// combo box, numbers 1 to 31 are the symmetric coefficients c0 to c30.
using FilterRecord = std::array<double, 32>;

// The nine kernels in combo box order (entry k after "Оригинал" is record k - 1),
// from cut-off 6 down to 0.5.
const std::array<FilterRecord, 9> &Exp9FilterTable();

// The vector units the pass may use. Every choice gives the same levels to the bit; the
// baseline one (two pixels at a time) is there so that tests and benchmarks can hold the
// pass to it on processors that offer wider units.
enum class FilterVectors { Widest, Baseline };

// Filters every row of `work` in place along the line, the way the video signal of a TV line
// runs: the blue component is the sample, the delay line starts with the row's last 31
// samples, each sum is rounded up and clipped to 0..255, and pixel x - 15 becomes that grey
// level; the last 15 pixels of a row keep their colour. `stepRow` runs after every row.
// Meant for the 320 x 240 working bitmap; any width of 31 or more is filtered the same way,
// a narrower view is left untouched (and `stepRow` is not called).
void FilterPass(const BitmapView &work, const FilterRecord &record,
                const std::function<void()> &stepRow,
                FilterVectors vectors = FilterVectors::Widest);
