// tvline prints the video signal of one line of a BMP picture as CSV, the samples the
// oscilloscope of both programs shows, so that a line can be plotted or checked elsewhere:
//
//     tvline PICTURE.bmp --row N [--pal|--mono] [--no-bandlimit]
//
// or, with --measure T0 T1, the levels the oscilloscope measures over T0..T1 us of that line:
//
//     tvline PICTURE.bmp --row N --measure T0 T1 [--pal|--mono] [--no-bandlimit]
//
// With --tv WxH [--background RRGGBB] the line is the TV's: the picture at the top-left
// corner of a TV of that size, as the TV shows a picture from a file, the rest of the line
// (and the lines below the picture) in the background colour, black unless given.
//
// Wrong arguments, a file that cannot be read, is not a regular file, is larger than any
// picture or is no whole BMP picture, and a row outside the picture are reported on stderr
// with exit code 2.

#include "BmpDecoder.h"
#include "BmpFile.h"
#include "LineMeasure.h"
#include "LineSignal.h"

#include <QByteArray>
#include <QImage>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace {

constexpr int BadInput = 2;

const char Usage[] =
    "usage: tvline PICTURE.bmp --row N [--pal|--mono] [--no-bandlimit]\n"
    "  Prints the signal of row N (0 at the top) as CSV: time in us from the start of the\n"
    "  line, level in V. --pal (the default) gives the PAL composite signal, row N being\n"
    "  line N of the V switch; --mono the black-and-white signal. --no-bandlimit gives the\n"
    "  ideal signal instead of the band-limited one.\n"
    "       tvline PICTURE.bmp --row N --measure T0 T1 [--pal|--mono] [--no-bandlimit]\n"
    "  Prints, as CSV with a header, the levels of that line over T0..T1 us (0 <= T0 < T1\n"
    "  <= 64): min, max, mean and the lower and upper level of the chrominance envelope\n"
    "  (luminance minus and plus the chrominance amplitude; min and max for --mono).\n"
    "  --tv WxH [--background RRGGBB] makes row N the line of a TV W x H pixels that shows\n"
    "  the picture at its top-left corner, in the background colour (hex, black if not\n"
    "  given) beside and below it.\n";

struct Arguments {
    std::string picture;
    int row = 0;
    tvsignal::LineOptions options;
    // --measure T0 T1: the span to measure, in us from the start of the line.
    std::optional<std::pair<double, double>> measure;
    // --tv W H: the TV the picture is shown on; --background: the colour around it.
    std::optional<std::pair<int, int>> tv;
    std::optional<tvsignal::Rgb> background;
};

// Reports a failure and gives the exit code for it.
int Fail(const std::string &message, bool withUsage = false)
{
    std::fprintf(stderr, "tvline: %s\n", message.c_str());
    if (withUsage)
        std::fputs(Usage, stderr);
    return BadInput;
}

std::optional<int> WholeNumber(std::string_view text)
{
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return value;
}

std::optional<double> Number(std::string_view text)
{
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty() ||
        !std::isfinite(value))
        return std::nullopt;
    return value;
}

// WxH with both at least 1.
std::optional<std::pair<int, int>> TvSize(std::string_view text)
{
    const std::size_t x = text.find('x');
    if (x == std::string_view::npos)
        return std::nullopt;
    const std::optional<int> w = WholeNumber(text.substr(0, x));
    const std::optional<int> h = WholeNumber(text.substr(x + 1));
    if (!w || !h || *w < 1 || *h < 1)
        return std::nullopt;
    return std::pair{*w, *h};
}

// RRGGBB in hex.
std::optional<tvsignal::Rgb> Colour(std::string_view text)
{
    unsigned value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
    if (text.size() != 6 || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return tvsignal::Rgb{std::uint8_t(value >> 16), std::uint8_t(value >> 8), std::uint8_t(value)};
}

// Reads the command line into `args`; on a mistake returns its message.
std::optional<std::string> Parse(int argc, char **argv, Arguments &args)
{
    bool haveRow = false, haveStandard = false, haveBandLimit = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        if (a == "--row") {
            if (haveRow)
                return "--row is given twice";
            if (i + 1 >= argc)
                return "--row needs a row number";
            const std::optional<int> row = WholeNumber(argv[++i]);
            if (!row)
                return "the row must be a whole number, not '" + std::string(argv[i]) + "'";
            args.row = *row;
            haveRow = true;
        } else if (a == "--measure") {
            if (args.measure)
                return "--measure is given twice";
            if (i + 2 >= argc)
                return "--measure needs two times in us, T0 T1";
            const std::optional<double> t0 = Number(argv[++i]);
            if (!t0)
                return "the times must be numbers in us, not '" + std::string(argv[i]) + "'";
            const std::optional<double> t1 = Number(argv[++i]);
            if (!t1)
                return "the times must be numbers in us, not '" + std::string(argv[i]) + "'";
            if (*t0 >= *t1)
                return "the span must start before it ends (T0 < T1)";
            if (*t0 < 0 || *t1 > tvsignal::LineUs)
                return "the span must lie within the line, 0 to 64 us";
            args.measure = {*t0, *t1};
        } else if (a == "--tv") {
            if (args.tv)
                return "--tv is given twice";
            if (i + 1 >= argc)
                return "--tv needs the TV's size, WxH";
            args.tv = TvSize(argv[++i]);
            if (!args.tv)
                return "the TV's size must be WxH in pixels, not '" + std::string(argv[i]) + "'";
        } else if (a == "--background") {
            if (args.background)
                return "--background is given twice";
            if (i + 1 >= argc)
                return "--background needs a colour, RRGGBB";
            args.background = Colour(argv[++i]);
            if (!args.background)
                return "the background must be RRGGBB in hex, not '" + std::string(argv[i]) + "'";
        } else if (a == "--pal" || a == "--mono") {
            if (haveStandard)
                return "give one of --pal and --mono, once";
            args.options.standard =
                a == "--pal" ? tvsignal::Standard::Pal : tvsignal::Standard::Mono;
            haveStandard = true;
        } else if (a == "--no-bandlimit") {
            if (haveBandLimit)
                return "--no-bandlimit is given twice";
            args.options.bandLimited = false;
            haveBandLimit = true;
        } else if (a.size() > 1 && a[0] == '-') {
            return "unknown option '" + std::string(a) + "'";
        } else {
            if (!args.picture.empty())
                return "one picture only, not also '" + std::string(a) + "'";
            args.picture = a;
        }
    }
    if (args.picture.empty())
        return "no picture given";
    if (!haveRow)
        return "no row given (--row N)";
    if (args.background && !args.tv)
        return "--background goes with --tv";
    return std::nullopt;
}

} // namespace

int main(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        if (a == "--help" || a == "-h") {
            std::fputs(Usage, stdout);
            return 0;
        }
    }
    Arguments args;
    if (const std::optional<std::string> mistake = Parse(argc, argv, args))
        return Fail(*mistake, true);

    // Only a regular file, no larger than a picture can be, and of it only
    // what the picture's header declares.
    BmpFileOptions options;
    options.largestFile = bmp::MaxFileBytes;
    const BmpFileResult read = ReadBmpFile(QByteArray(args.picture.c_str()), options);
    const std::string &name = args.picture;
    switch (read.failure) {
    case BmpFileResult::None:
        break;
    case BmpFileResult::CannotOpen:
        return Fail("cannot open " + name + ": " + read.reason);
    case BmpFileResult::NotRegular:
        return Fail("cannot open " + name + ": not a regular file");
    case BmpFileResult::NotBmp:
        return Fail(name + " is not a BMP picture");
    case BmpFileResult::TooLarge:
        return Fail(name + " is too large for a BMP picture: " + read.reason);
    default:
        return Fail("cannot read the BMP picture " + name + ": " + read.reason);
    }
    const QImage &image = read.image;
    const int height = args.tv ? args.tv->second : image.height();
    if (args.row < 0 || args.row >= height)
        return Fail("row " + std::to_string(args.row) + " is outside the " +
                    (args.tv ? "TV" : "picture") + " (rows 0 to " + std::to_string(height - 1) +
                    ")");

    std::vector<tvsignal::Rgb> row;
    if (args.row < image.height())
        row = tvsignal::RowFromBgr(image.constScanLine(args.row), image.width());
    if (args.tv)
        row = tvsignal::TvRow(row, 0, args.tv->first, args.background.value_or(tvsignal::Rgb{}));

    const std::string csv =
        args.measure ? tvsignal::MeasurementCsv(tvsignal::MeasureLine(
                           row, args.row, args.options, args.measure->first, args.measure->second))
                     : tvsignal::LineCsv(tvsignal::MakeLineSignal(row, args.row, args.options));
    if (std::fwrite(csv.data(), 1, csv.size(), stdout) != csv.size() || std::fflush(stdout) != 0) {
        std::fprintf(stderr, "tvline: cannot write the output\n");
        return 1;
    }
    return 0;
}
