/*
 * Turns colours into luminance shares and diagram points and back, and runs the page's slider
 * logic on those conversions. A channel change goes from channels to shares, brightness and point;
 * a brightness change goes from the stored point back to shares and then to channels.
 * ChromaticityPage's two handlers call each other through the setters, and two flags stop the
 * echo. A click is checked by TakesClick first, and its shares then drive RunClickLoop through the
 * same setters.
 */
#include "Chromaticity.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

namespace {

// With the present primaries aR = 0.71 - 0.08 = 0.63 and D = 0.3164. Both are divisors later, so
// the primaries must not lie on one line, nor green and blue share a y.
TriangleEdges MakeEdges()
{
    const double xR = PrimaryR.x, yR = PrimaryR.y;
    const double xG = PrimaryG.x, yG = PrimaryG.y;
    const double xB = PrimaryB.x, yB = PrimaryB.y;
    TriangleEdges e{};
    e.aR = yG - yB;
    e.bR = xG - xB;
    e.cR = xG * yB - xB * yG;
    e.aG = yB - yR;
    e.bG = xB - xR;
    e.cG = xB * yR - xR * yB;
    e.aB = yR - yG;
    e.bB = xR - xG;
    e.cB = xR * yG - xG * yR;
    e.D = xR * e.aR + xG * e.aG + xB * e.aB;
    return e;
}

// Slider ranges.
constexpr int ChannelMax = 255;
constexpr int BrightnessMax = 256;

} // namespace

const TriangleEdges &Edges()
{
    static const TriangleEdges edges = MakeEdges();
    return edges;
}

ColourLuminance LuminanceOfColour(const Rgb &colour)
{
    long double R = colour.R, G = colour.G, B = colour.B;
    // Black would make Y zero and the shares undefined. Counted as (1, 1, 1) it gets the shares of
    // a grey and brightness 1, not 0.
    if (colour.R == 0 && colour.G == 0 && colour.B == 0)
        R = G = B = 1;
    const long double lR = kR, lG = kG, lB = kB;
    // Y and the shares are kept as doubles, as the page stores them.
    const double Y = double(lR * R + lG * G + lB * B);
    ColourLuminance result;
    result.shares.r = double(lR * R / Y);
    result.shares.g = double(lG * G / Y);
    result.shares.b = double(lB * B / Y);
    // The quotient in extended precision: with doubles alone a grey (n, n, n)
    // may land just below n and truncate to n - 1.
    const long double sum =
        (long double)result.shares.r + (long double)result.shares.g + (long double)result.shares.b;
    // Pure red (255, 0, 0) gives 0.2989 * 255 = 76.2195, so brightness 76.
    result.brightness = int(std::trunc((lR * R + lG * G + lB * B) / sum));
    return result;
}

Chromaticity ChromaticityFromShares(const Shares &s)
{
    const TriangleEdges &e = Edges();
    Chromaticity c;
    c.y = 1 / (s.r / PrimaryR.y + s.g / PrimaryG.y + s.b / PrimaryB.y);
    // Red's edge equation solved for x: its barycentric weight is s.r * y / yR, so y must be
    // computed first.
    c.x = ((s.r * e.D / PrimaryR.y + e.bR) * c.y - e.cR) / e.aR;
    return c;
}

Shares SharesFromChromaticity(const Chromaticity &c)
{
    // No point of a colour lies on or below y = 0; the page reaches this
    // only before its first colour, and black is the answer there.
    if (!(c.y > 0))
        return {};
    const TriangleEdges &e = Edges();
    Shares s;
    // The barycentric weight times the primary's y over the point's y, which undoes
    // ChromaticityFromShares.
    s.r = (c.x * e.aR - c.y * e.bR + e.cR) * (PrimaryR.y / c.y) / e.D;
    s.g = (c.x * e.aG - c.y * e.bG + e.cG) * (PrimaryG.y / c.y) / e.D;
    s.b = (c.x * e.aB - c.y * e.bB + e.cB) * (PrimaryB.y / c.y) / e.D;
    return s;
}

DiagramPlace PlaceFromChromaticity(const Chromaticity &c)
{
    // 82 pixels per 0.2 is 410 per unit: the white (0.3101, 0.3162) lands at about (154.14,
    // 224.36), in pixel (154, 224).
    return {27 + c.x * 82 / 0.2, 354 - c.y * 82 / 0.2};
}

DiagramPixel PixelFromChromaticity(const Chromaticity &c)
{
    const DiagramPlace at = PlaceFromChromaticity(c);
    return {int(std::trunc(at.X)), int(std::trunc(at.Y))};
}

Chromaticity ChromaticityFromPixel(int X, int Y)
{
    return {(X - 27) * 0.2 / 82, (354 - Y) * 0.2 / 82};
}

bool IsInsideColour(const Rgb &colour)
{
    return std::find(InsideColours.begin(), InsideColours.end(), colour) != InsideColours.end();
}

bool TakesClick(int X, int Y, Shares *click)
{
    if (X < 0 || X >= DiagramWidth || Y < 0 || Y >= DiagramHeight)
        return false;
    const Chromaticity c = ChromaticityFromPixel(X, Y);
    if (!(c.y > 0))
        return false;
    const Shares s = SharesFromChromaticity(c);
    const auto unit = [](double v) { return v >= 0 && v <= 1; };
    if (!unit(s.r) || !unit(s.g) || !unit(s.b))
        return false;
    // The caller's shares are written only when the click is taken; a refused click leaves them as
    // they were.
    if (click)
        *click = s;
    return true;
}

Rgb ChannelsAtBrightness(const Shares &s, int P)
{
    return {int(std::trunc(s.r / kR * P)), int(std::trunc(s.g / kG * P)),
            int(std::trunc(s.b / kB * P))};
}

void ChromaticityPage::SetChannel(int channel, int value)
{
    int &slot = channel == 0 ? colour_.R : channel == 1 ? colour_.G : colour_.B;
    value = std::clamp(value, 0, ChannelMax);
    if (value == slot)
        return;
    // The new value must be stored before the handler runs, because the handler reads the whole
    // colour.
    slot = value;
    colourChanged();
}

void ChromaticityPage::SetChannels(const Rgb &c)
{
    // Each changed slider runs its handler at once, so shares, brightness and point pass through
    // mixed colours until blue is set.
    SetChannel(0, c.R);
    SetChannel(1, c.G);
    SetChannel(2, c.B);
}

void ChromaticityPage::SetBrightness(int value)
{
    value = std::clamp(value, 0, BrightnessMax);
    if (value == brightness_)
        return;
    brightness_ = value;
    brightnessChanged();
}

int ChromaticityPage::Click(int X, int Y)
{
    Shares click;
    if (!TakesClick(X, Y, &click))
        return 0;
    return RunClickLoop(click, *this);
}

void ChromaticityPage::colourChanged()
{
    // During a brightness change the shares come from the point and must stay. Recomputing them
    // from truncated channels would move the slider: pure red at brightness 75 gives channel 250,
    // whose luminance 74.725 would pull it to 74.
    if (!fromBrightness_) {
        const ColourLuminance l = LuminanceOfColour(colour_);
        shares_ = l.shares;
        fromColour_ = true;
        SetBrightness(l.brightness);
        fromColour_ = false;
    }
    brightnessEnabled_ = !AnyChannelAt255(colour_);
    point_ = ChromaticityFromShares(shares_);
}

void ChromaticityPage::brightnessChanged()
{
    // The slider is only following a colour here; writing channels back would alter the colour
    // just set.
    if (fromColour_)
        return;
    shares_ = SharesFromChromaticity(point_);
    const Rgb c = ChannelsAtBrightness(shares_, brightness_);
    // All three values are taken before the first slider moves, so the nested handlers cannot
    // affect the later ones.
    const int values[3] = {c.R, c.G, c.B};
    for (int channel = 0; channel < 3; ++channel) {
        fromBrightness_ = true;
        SetChannel(channel, values[channel]);
        fromBrightness_ = false;
    }
}

QString FixedText3(double value, const QString &decimalSeparator)
{
    // QString::number writes a point whatever the locale, so the point is what gets replaced.
    QString text = QString::number(value, 'f', 3);
    if (decimalSeparator != QStringLiteral("."))
        text.replace(u'.', decimalSeparator);
    return text;
}

QString UserDecimalSeparator() { return QLocale::system().decimalPoint(); }

QString XcLabelText(double Xc, const QString &decimalSeparator)
{
    return QStringLiteral("Xc = ") + FixedText3(Xc, decimalSeparator);
}

QString YcLabelText(double Yc, const QString &decimalSeparator)
{
    return QStringLiteral("Yc = ") + FixedText3(Yc, decimalSeparator);
}
