#pragma once

#include "Types.h"

#include <QString>

#include <functional>
#include <vector>

// How the factor scales a labelled value.
enum TLabelsFactorOperation { foMul, foDiv };

// The text of a value's label: value x factor (a 32-bit product) or value /
// factor rounded to the nearest integer, halves to the even neighbour, then
// the fixed text appended.
QString TrackLabelText(int value, int factor, TLabelsFactorOperation operation,
                       const QString &text);

struct TTrackLabel {
    QString Text;
    int X = 0;
    int Y = 0;
    friend bool operator==(const TTrackLabel &, const TTrackLabel &) = default;
};

// Everything the placement of a bar's labels depends on.
struct TTrackLabelsInput {
    int Min = 0;
    int Max = 10;
    int Frequency = 1;
    int Interval = 1;
    int Factor = 1;
    TLabelsFactorOperation Operation = foMul;
    QString Text;
    bool FirstLast = true;
    int LeftTop = 30;
    bool Vertical = false;
    // The track's two ends are Channel.Left and Channel.Right, also for a vertical bar.
    TRect Channel;
    TRect Thumb;
    int Width = 0;
    int Height = 0;
    // Pixel position of an inner tick (ticks between the ends counted from
    // 0), or -1 when there is no such tick.
    std::function<int(int index)> TickPos;
    std::function<int(const QString &)> TextWidth;
    std::function<int(const QString &)> TextHeight;
};

// Where each label goes, in drawing order: the labelled inner values from
// Min upwards, each centred on its tick, then Min, then Max.
std::vector<TTrackLabel> LayoutTrackLabels(const TTrackLabelsInput &in);
