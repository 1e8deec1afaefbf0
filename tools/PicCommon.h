#pragma once

// Shared helpers of the picture generator: a seeded random source, value
// noise, supersampled pattern filling and the BMP writer. Every picture is
// drawn from fixed seeds, so two runs write the same files byte for byte.

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRect>
#include <QString>

#include <cmath>
#include <cstdint>
#include <functional>

namespace picgen {

// SplitMix64: a tiny generator whose sequence is the same on every platform
// (the distributions of <random> are not).
class Rng
{
public:
    explicit Rng(std::uint64_t seed) : m_state(seed) {}
    std::uint64_t next();
    double uniform();          // [0, 1)
    int range(int lo, int hi); // lo..hi inclusive
    double range(double lo, double hi);

private:
    std::uint64_t m_state;
};

// Smooth value noise in [0, 1] on a unit lattice, and its fractal sum.
double valueNoise(double x, double y, std::uint32_t seed);
double fbm(double x, double y, int octaves, std::uint32_t seed);

// The fractional part of v, in [0, 1) for negative v too: the phase of a
// periodic pattern.
inline double fracPart(double v) { return v - std::floor(v); }

// A blank RGB32 canvas filled with one colour.
QImage canvas(int width, int height, QColor fill);

// Fills rect with the blend lo..hi given by f(x, y) in [0, 1], f evaluated at
// ss x ss points per pixel (pixel centres at +0.5): gratings, wedges and stars
// come out with their true mean level instead of staircase edges.
void fillSampled(QImage &image, const QRect &rect, const std::function<double(double, double)> &f,
                 QColor lo = Qt::black, QColor hi = Qt::white, int ss = 4);

// Grey colour of level 0..255.
inline QColor grey(int level) { return QColor(level, level, level); }

// The generator's fonts (DejaVu carries Cyrillic on every Linux box).
QFont sansFont(int pixelSize, bool bold = false);
QFont serifFont(int pixelSize, bool bold = false);

// Saves image as a 24-bit BMP at path (folders must exist); false on failure.
bool saveBmp(const QImage &image, const QString &path);

// Each writer draws one folder's pictures into dir and returns the number of
// files that could not be written.
int writeObjects(const QString &dir);    // "Эксперемент 1", 100 x 100 objects
int writeTestChart(const QString &dir);  // "Эксперемент 4", the test chart
int writeBars(const QString &dir);       // "Эксперемент 5", vertical bars
int writeGradations(const QString &dir); // "Эксперемент 6", gradation charts
int writeDetail(const QString &dir);     // "Эксперемент 8", 320 x 240 pictures
int writeIntro(const QString &dir);      // "Data1_files", scanning diagrams
int writeColourIntro(const QString &dir); // colour lab "Data1_files": screens, PAL line

} // namespace picgen
