#pragma once

#include "BitmapView.h"
#include "Types.h"

#include <vector>

// One horizontal stripe of the 25 Hz page: its colour and its height in picture lines.
// A black entry is a black stripe, every other entry a grey one.
struct Stripe {
    TColor Colour = clBlack;
    int Height = 1;
};

// The start table: 1000 one-line stripes, black at even indexes and white at odd ones.
std::vector<Stripe> MakeStripeTable();

// Updates every entry from the settings and draws the stripes from row 0 down, each across
// the whole width of its picture, first on `main`, then on `tv`. Black stripes get `black`
// lines; grey ones get `grey` lines and the level `intensity` (0..255), raised to 1 at 0 so
// that a grey stripe never turns black. Below the table's last stripe the table repeats
// from its first down to the bottom of the taller picture, so a TV of any number of lines
// shows stripes on every line. Rows outside a view are clipped.
void RedrawStripes(std::vector<Stripe> &table, int black, int grey, int intensity,
                   const BitmapView &main, const BitmapView &tv);
