#pragma once

// The colour arithmetic of the chromaticity page: luminance shares of a colour,
// its point (Xc, Yc) on the diagram, the diagram's pixel mapping, the rule that
// decides which clicks pick a colour, and the passes of a click. Plain values
// only; the page's handlers call these and set their sliders from the results.

#include <QString>

#include <array>

// Luminance coefficients of red, green and blue.
inline constexpr double kR = 0.2989;
inline constexpr double kG = 0.5866;
inline constexpr double kB = 0.1145;

struct Chromaticity {
    double x = 0;
    double y = 0;
};

// Chromaticities of the three primaries.
inline constexpr Chromaticity PrimaryR{0.67, 0.33};
inline constexpr Chromaticity PrimaryG{0.21, 0.71};
inline constexpr Chromaticity PrimaryB{0.14, 0.08};
// The white of the primaries, CIE standard illuminant C: a grey (n, n, n) lands on it to the
// page's three decimals.
inline constexpr Chromaticity IlluminantC{0.3101, 0.3162};

// The colour triangle's edges: primary i has the barycentric weight
// (x * ai - y * bi + ci) / D at (x, y), 1 at its vertex and 0 on the opposite
// edge; D is twice the triangle's signed area.
struct TriangleEdges {
    double aR, bR, cR;
    double aG, bG, cG;
    double aB, bB, cB;
    double D;
};
// Computed once from the primaries.
const TriangleEdges &Edges();

// Luminance shares of red, green and blue (they sum to 1).
struct Shares {
    double r = 0;
    double g = 0;
    double b = 0;
};

// Slider positions of the three colour channels. Values computed for a
// setting may lie outside 0..255; the sliders clamp them.
struct Rgb {
    int R = 0;
    int G = 0;
    int B = 0;
    friend bool operator==(const Rgb &, const Rgb &) = default;
};

// What a colour gives the page: its shares and the brightness slider's
// position (its luminance, truncated).
struct ColourLuminance {
    Shares shares;
    int brightness = 0;
};

// Shares and brightness of a colour; black counts as (1, 1, 1). The luminance
// and the shares are formed in extended precision and kept as doubles, the
// brightness quotient is formed in extended precision, so that every grey
// (n, n, n) has brightness exactly n.
ColourLuminance LuminanceOfColour(const Rgb &colour);

// The centre of gravity of the primaries weighted by share over y.
Chromaticity ChromaticityFromShares(const Shares &s);
// The shares of a point with y > 0 (negative or above 1 outside the triangle).
Shares SharesFromChromaticity(const Chromaticity &c);

// The diagram: chromaticity 0 at pixel (27, 354), 410 pixels per unit, y upwards;
// it takes the top left 360 x 376 pixels of the page's picture.
inline constexpr int DiagramWidth = 360;
inline constexpr int DiagramHeight = 376;
struct DiagramPixel {
    int X = 0;
    int Y = 0;
    friend bool operator==(const DiagramPixel &, const DiagramPixel &) = default;
};
// Where the point lies on the diagram, in pixels: the top left corner of pixel (X, Y) is at
// (X, Y). For drawing lines through points.
struct DiagramPlace {
    double X = 0;
    double Y = 0;
};
DiagramPlace PlaceFromChromaticity(const Chromaticity &c);
// The pixel whose square holds the point (both coordinates truncated).
DiagramPixel PixelFromChromaticity(const Chromaticity &c);
// The point at the top left corner of a pixel.
Chromaticity ChromaticityFromPixel(int X, int Y);

// The three colours that fill the colour triangle of the diagram picture and
// nothing else there: a click on any other colour is no click in the triangle.
inline constexpr std::array<Rgb, 3> InsideColours{Rgb{250, 250, 250}, Rgb{190, 190, 190},
                                                  Rgb{0, 0, 0}};
bool IsInsideColour(const Rgb &colour);

// Whether a click at pixel (X, Y) can pick a colour: it lies in the diagram,
// its point has y > 0 and all three shares within 0..1. A point outside the
// triangle would give a colour whose saturation never drops below 255, and the
// bottom row (y = 0) has no shares at all. When taken, *click gets the shares.
bool TakesClick(int X, int Y, Shares *click = nullptr);

// The channel values that a brightness setting, or one pass of a click, gives
// the three colour sliders for shares s and brightness P (before clamping).
Rgb ChannelsAtBrightness(const Shares &s, int P);

// The brightness slider is usable while no channel is at 255.
inline bool AnyChannelAt255(const Rgb &c) { return c.R >= 255 || c.G >= 255 || c.B >= 255; }

// The click loop: each pass sets the three sliders from the click's shares at
// the brightness read at the start of the pass; while a channel is at 255 the
// brightness slider is lowered by one and another pass runs. The loop also ends
// once the brightness is 0. `click` must come from TakesClick: with a share
// outside 0..1 the clamped colour's luminance can climb back each pass and the
// loop need not end. `Page` provides
//   int Brightness()             the brightness slider's position,
//   void SetChannels(const Rgb&) red, then green, then blue slider setting,
//   Rgb Channels()               the three colour sliders' positions,
//   void LowerBrightness()       the brightness slider set to its position - 1.
// Returns the number of passes.
template <class Page> int RunClickLoop(const Shares &click, Page &page)
{
    for (int passes = 1;; ++passes) {
        page.SetChannels(ChannelsAtBrightness(click, page.Brightness()));
        if (!AnyChannelAt255(page.Channels()) || page.Brightness() <= 0)
            return passes;
        page.LowerBrightness();
    }
}

// The numbers of the chromaticity page on their own: the three colour sliders
// (0..255), the brightness slider (0..256, start 128) and the state that their
// change handlers keep, with the handlers' nesting and guards. A setting that
// changes a slider runs its handler at once; one that does not runs nothing.
class ChromaticityPage
{
public:
    // Channel 0 red, 1 green, 2 blue.
    void SetChannel(int channel, int value);
    void SetChannels(const Rgb &c);
    void SetBrightness(int value);
    void LowerBrightness() { SetBrightness(brightness_ - 1); }
    // A click at pixel (X, Y) of the diagram; ignored (0 passes) unless
    // TakesClick. Returns the number of passes.
    int Click(int X, int Y);

    Rgb Channels() const { return colour_; }
    int Brightness() const { return brightness_; }
    bool BrightnessEnabled() const { return brightnessEnabled_; }
    const Chromaticity &Point() const { return point_; }

private:
    void colourChanged();
    void brightnessChanged();

    Rgb colour_;
    int brightness_ = 128;
    bool brightnessEnabled_ = true;
    Shares shares_;
    Chromaticity point_;
    bool fromBrightness_ = false;
    bool fromColour_ = false;
};

// Fixed notation with three decimals and the given decimal separator.
QString FixedText3(double value, const QString &decimalSeparator);
// The user's decimal separator.
QString UserDecimalSeparator();
// "Xc = 0.310" and "Yc = 0.316", with the user's separator unless one is given.
QString XcLabelText(double Xc, const QString &decimalSeparator = UserDecimalSeparator());
QString YcLabelText(double Yc, const QString &decimalSeparator = UserDecimalSeparator());
