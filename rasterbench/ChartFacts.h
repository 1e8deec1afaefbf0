#pragma once

// What the raster lab's charts hold: the finest detail of their wedges and gratings (in TV lines
// per picture height) and the grey steps of their scales. The picture generator draws the charts
// from these numbers, and the readings the student records on the chart pages are set against
// them. Plain constants, no Qt.

#include <array>
#include <string_view>

namespace chartfacts {

// The test chart (768 x 576, a line of the chart a line of the picture): its wedges of vertical
// lines run from 180 to 650 TV lines, its finest grating of horizontal lines has lines one
// picture line high (576 TV lines), and its grey scale eight steps.
inline constexpr int TestChartWedgeFrom = 180, TestChartWedgeTo = 650;
inline constexpr int TestChartLines = 576;
inline constexpr int TestChartGreySteps = 8;

// The sharpness chart of the gradation page: wedges of vertical and of horizontal lines from 190
// to 850 TV lines.
inline constexpr int SharpnessWedgeFrom = 190, SharpnessWedgeTo = 850;
// The staircase under the smooth ramp.
inline constexpr int RampSteps = 32;
// Patches a small step off their surround: five steps on each of three backgrounds.
inline constexpr int SmallStepPatches = 15;

// One chart picture and what a reading on it can be set against; 0 where it holds no such
// detail (a grey scale holds no wedge).
struct Chart {
    std::string_view file; // name in its folder, UTF-8
    int greySteps = 0;
    int horizontalTvLines = 0; // vertical lines: the horizontal resolution
    int verticalTvLines = 0;   // horizontal lines: the vertical resolution
};

inline constexpr std::array<Chart, 7> Charts = {{
    {"Испытательная таблица.bmp", TestChartGreySteps, TestChartWedgeTo, TestChartLines},
    {"Шкала 8 градаций.bmp", 8, 0, 0},
    {"Шкала 10 градаций.bmp", 10, 0, 0},
    {"Шкала 16 градаций.bmp", 16, 0, 0},
    {"Плавный переход.bmp", RampSteps, 0, 0},
    {"Таблица четкости.bmp", 0, SharpnessWedgeTo, SharpnessWedgeTo},
    {"Малые перепады яркости.bmp", SmallStepPatches, 0, 0},
}};

// The chart of a file name, or null for a picture that is not one of ours.
inline constexpr const Chart *FindChart(std::string_view file)
{
    for (const Chart &c : Charts)
        if (c.file == file)
            return &c;
    return nullptr;
}

} // namespace chartfacts
