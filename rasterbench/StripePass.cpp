#include "StripePass.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

constexpr int StripeCount = 1000;

// A row number for a fill: rows above the picture all become -1, and sums of absurd heights
// stay within int.
int FillRow(std::int64_t row)
{
    return int(std::clamp<std::int64_t>(row, -1, std::numeric_limits<int>::max()));
}

} // namespace

std::vector<Stripe> MakeStripeTable()
{
    std::vector<Stripe> table(StripeCount);
    for (int i = 0; i < StripeCount; ++i)
        table[std::size_t(i)] = Stripe{i % 2 == 0 ? clBlack : clWhite, 1};
    return table;
}

void RedrawStripes(std::vector<Stripe> &table, int black, int grey, int intensity,
                   const BitmapView &main, const BitmapView &tv)
{
    // A level of 0 would make the grey stripes black, and the table tells black stripes
    // from grey ones by their colour alone: the alternation would be lost for good.
    const int level = std::clamp(intensity, 0, 255);
    const TColor greyColour = level == 0 ? RGBColor(1, 1, 1) : RGBColor(level, level, level);

    // With no stripe of negative height the lines only grow downwards, so once they are
    // below both pictures nothing more can show; the table is still updated to its end.
    const bool downwards = black >= 0 && grey >= 0;
    const std::int64_t bottom = std::max(main.height, tv.height);

    // Each picture is clipped to its own width.
    const int width = std::max(main.width, tv.width);

    // Kept wide so that absurd heights cannot overflow.
    std::int64_t y = 0;
    std::int64_t tableRows = 0;
    auto draw = [&](const Stripe &stripe) {
        const std::int64_t next = y + stripe.Height;
        const TRect r = Rect(0, FillRow(y), width, FillRow(next));
        FillRect(main, r, stripe.Colour);
        FillRect(tv, r, stripe.Colour);
        y = next;
    };
    for (Stripe &stripe : table) {
        if (stripe.Colour == clBlack) {
            stripe.Height = black;
        } else {
            stripe.Height = grey;
            stripe.Colour = greyColour;
        }
        tableRows += stripe.Height;
        if (downwards && y >= bottom)
            continue;
        draw(stripe);
    }
    // A TV of more lines than the table covers (1000 at one line a stripe; a 4K TV has
    // 2160): the table again from its first stripe, which keeps the alternation, since the
    // table holds as many black stripes as grey ones. Only while the stripes go downwards.
    if (!downwards || tableRows <= 0)
        return;
    while (y < bottom) {
        for (const Stripe &stripe : table) {
            if (y >= bottom)
                break;
            draw(stripe);
        }
    }
}
