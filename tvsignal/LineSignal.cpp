#include "LineSignal.h"

#include "StepFilter.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>

namespace tvsignal {

namespace {

// The encoder's band limits, gentle enough that edges ring little. Luminance: -0.4 dB at
// 3 MHz, -2 dB at 4 MHz, -6 dB at 5 MHz, -14 dB at 6 MHz, -28 dB at 7 MHz; a step rises in
// 0.09 us and overshoots by 6.5 %. U and V: -3 dB at 1.3 MHz, -27 dB at 3 MHz, -76 dB at
// 4 MHz; a step rises in 0.28 us and overshoots by 1.5 %. Neither reaches further than
// 0.6 us, so a bar keeps its ideal level from 0.6 us past its edges.
const StepResponse &LuminanceResponse()
{
    static const StepResponse r = StepResponse::LowPass(5.0, 0.4);
    return r;
}

const StepResponse &ChrominanceResponse()
{
    static const StepResponse r = StepResponse::LowPass(1.7, 0.6);
    return r;
}

// Sync and burst are shaped where they are made rather than filtered: sync edges rise in
// 0.25 us and the burst envelope builds up in 0.3 us (10-90 %), without ringing.
const StepResponse &SyncResponse()
{
    static const StepResponse r = StepResponse::RaisedCosine(0.25);
    return r;
}

const StepResponse &BurstResponse()
{
    static const StepResponse r = StepResponse::RaisedCosine(0.3);
    return r;
}

// The levels a pixel gives, in volts: luminance and the two colour differences, weighted.
struct PixelVolts {
    double y = 0;
    double u = 0;
    double v = 0;
};

PixelVolts ToVolts(const Rgb &p)
{
    const double r = p.r / 255.0, g = p.g / 255.0, b = p.b / 255.0;
    const double y = 0.299 * r + 0.587 * g + 0.114 * b;
    return {WhiteVolts * y, WhiteVolts * 0.493 * (b - y), WhiteVolts * 0.877 * (r - y)};
}

double SampleAt(double us) { return us * SampleRateMHz; }

// Adds the steps of one line starting `shiftUs` from the start of the line being made: the
// pixel levels `level(i) * factor` across the active part, back to blanking at the end of
// the line.
template <class Level>
void AddLineSteps(std::vector<Step> &steps, double shiftUs, int width, Level level, double factor)
{
    const auto add = [&](double us, double jump) {
        if (jump != 0)
            steps.push_back({SampleAt(shiftUs + us), jump});
    };
    double previous = BlankingVolts;
    for (int i = 0; i < width; ++i) {
        const double v = level(i) * factor;
        add(ActiveStartUs + ActiveUs * i / width, v - previous);
        previous = v;
    }
    add(LineUs, BlankingVolts - previous);
}

// Renders a staircase, band-limited or not.
void Render(const std::vector<Step> &steps, const StepResponse &response, bool bandLimited,
            int perClock, std::vector<double> &out)
{
    RenderSteps(steps, BlankingVolts, out, perClock);
    if (bandLimited)
        response.smooth(steps, out, perClock);
}

// 1, 2, 4, 8 or 16 samples per clock period, the most `asked` allows.
int PerClock(int asked)
{
    int k = 1;
    while (2 * k <= std::min(asked, 16))
        k *= 2;
    return k;
}

// sin wt and cos wt at the samples of one subcarrier cycle, 4 perClock of them from phase 0.
// The quarter cycles are exact, so the clock's own samples see 0, 1, 0, -1 and 1, 0, -1, 0.
void Quadrature(int perClock, std::vector<double> &sine, std::vector<double> &cosine)
{
    sine.resize(std::size_t(4 * perClock));
    cosine.resize(sine.size());
    for (int j = 0; j < 4 * perClock; ++j) {
        const double a = (j % perClock) * (std::numbers::pi / 2) / perClock;
        const double s = std::sin(a), c = std::cos(a);
        const double quarter[4][2] = {{s, c}, {c, -s}, {-s, -c}, {-c, s}};
        sine[std::size_t(j)] = quarter[j / perClock][0];
        cosine[std::size_t(j)] = quarter[j / perClock][1];
    }
}

} // namespace

std::vector<LineSample> MakeLineSignal(std::span<const Rgb> row, int line,
                                       const LineOptions &options)
{
    const int width = int(row.size());
    std::vector<PixelVolts> pixels(row.size());
    for (std::size_t i = 0; i < row.size(); ++i)
        pixels[i] = ToVolts(row[i]);

    const bool pal = options.standard == Standard::Pal;
    const bool wantLuminance = !pal || options.component != Component::Chrominance;
    const bool wantChrominance = pal && options.component != Component::Luminance;
    const int perClock = PerClock(options.oversampling);
    const std::size_t count = std::size_t(SamplesPerLine * perClock);

    // The end of the previous line reaches into the start of this one through the filters;
    // the next line's first edge, sync, lies beyond their reach.
    std::vector<double> signal(count, 0.0);
    std::vector<Step> steps;
    steps.reserve(2 * (row.size() + 3));

    if (wantLuminance) {
        std::vector<double> y(count), sync(count);
        for (double shift : {-LineUs, 0.0})
            AddLineSteps(
                steps, shift, width, [&](int i) { return pixels[std::size_t(i)].y; }, 1.0);
        Render(steps, LuminanceResponse(), options.bandLimited, perClock, y);
        const Step pulse[] = {{SampleAt(SyncStartUs), SyncTipVolts - BlankingVolts},
                              {SampleAt(SyncEndUs), BlankingVolts - SyncTipVolts}};
        Render({std::begin(pulse), std::end(pulse)}, SyncResponse(), options.bandLimited, perClock,
               sync);
        for (std::size_t n = 0; n < count; ++n)
            signal[n] += y[n] + sync[n];
    }

    if (wantChrominance) {
        // The V switch of this line; the previous line has the other one.
        const double vSign = (line & 1) ? -1.0 : 1.0;
        std::vector<double> u(count), v(count), gate(count);
        steps.clear();
        for (double shift : {-LineUs, 0.0})
            AddLineSteps(
                steps, shift, width, [&](int i) { return pixels[std::size_t(i)].u; }, 1.0);
        Render(steps, ChrominanceResponse(), options.bandLimited, perClock, u);
        steps.clear();
        AddLineSteps(
            steps, -LineUs, width, [&](int i) { return pixels[std::size_t(i)].v; }, -vSign);
        AddLineSteps(
            steps, 0.0, width, [&](int i) { return pixels[std::size_t(i)].v; }, vSign);
        Render(steps, ChrominanceResponse(), options.bandLimited, perClock, v);
        const Step burst[] = {{SampleAt(BurstStartUs), 1.0}, {SampleAt(BurstEndUs), -1.0}};
        Render({std::begin(burst), std::end(burst)}, BurstResponse(), options.bandLimited, perClock,
               gate);

        // The burst lies on the -U axis, +V or -V with the line's switch: 135 or -135 degrees.
        const double burstAmplitude = BurstPeakToPeakVolts / 2;
        const double burstU = -burstAmplitude * std::numbers::sqrt2 / 2;
        const double burstV = vSign * burstAmplitude * std::numbers::sqrt2 / 2;
        std::vector<double> sine, cosine;
        Quadrature(perClock, sine, cosine);
        const std::size_t cycle = sine.size();
        for (std::size_t n = 0; n < count; ++n) {
            const double uu = u[n] + gate[n] * burstU;
            const double vv = v[n] + gate[n] * burstV;
            signal[n] += uu * sine[n % cycle] + vv * cosine[n % cycle];
        }
    }

    std::vector<LineSample> samples(count);
    for (std::size_t n = 0; n < count; ++n)
        samples[n] = {double(n) / (SampleRateMHz * perClock), signal[n]};
    return samples;
}

std::vector<Rgb> RowFromBgr(const std::uint8_t *bgr, int width)
{
    std::vector<Rgb> row(std::size_t(std::max(width, 0)));
    for (std::size_t i = 0; i < row.size(); ++i)
        row[i] = {bgr[3 * i + 2], bgr[3 * i + 1], bgr[3 * i]};
    return row;
}

std::vector<Rgb> TvRow(std::span<const Rgb> pictureRow, int left, int tvWidth, Rgb background)
{
    std::vector<Rgb> line(std::size_t(std::max(tvWidth, 0)), background);
    const long long n = static_cast<long long>(pictureRow.size());
    // The picture's columns that fall on the TV.
    const long long first = std::max(0LL, -static_cast<long long>(left));
    const long long last = std::min(n, static_cast<long long>(tvWidth) - left);
    for (long long x = first; x < last; ++x)
        line[std::size_t(left + x)] = pictureRow[std::size_t(x)];
    return line;
}

namespace {

// A number with four decimals; values that round to zero print as 0.0000, never -0.0000.
void AppendNumber(std::string &text, double value)
{
    double v = std::round(value * 1e4) / 1e4;
    if (v == 0)
        v = 0;
    char buffer[32];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed, 4);
    text.append(buffer, result.ptr);
}

} // namespace

std::string LineCsv(std::span<const LineSample> samples)
{
    std::string text = "time_us,level_V\n";
    text.reserve(text.size() + samples.size() * 18);
    for (const LineSample &s : samples) {
        AppendNumber(text, s.timeUs);
        text += ',';
        AppendNumber(text, s.volts);
        text += '\n';
    }
    return text;
}

} // namespace tvsignal
