#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The picture tube's fields on a TV that holds each frame steady. A tube
// lights each line for about a millisecond once a field, 50 fields a second:
// the picture's odd rows (row indexes 0, 2, 4 …) in field 1, its even rows in
// field 2. A panel at R Hz shows them as follows: with R a whole multiple k of
// 50, a field lasts k refreshes, its rows lit at their own levels in the
// field's first refresh and everything black in the others; so refresh n
// shows field (n / k) % 2 + 1 when n % k == 0, else black.

// What one refresh of the TV shows.
enum class FieldPicture { Field1, Field2, Black };

// The refresh rate is a whole multiple k of 50 Hz when R / k, k = round(R /
// 50), is within half a hertz of 50 (49.5 < R / k < 50.5): the tolerance
// under which the pages count a TV as running at 50 Hz, so that the TV's
// refresh line and the fields never disagree about a 49.99 Hz mode.
constexpr double FieldHzTolerance = 0.5;

struct FieldSchedule {
    // The TV's refresh rate, as the outputs report it.
    double RefreshHz = 0;
    // k: the refreshes a field lasts, 1 or more.
    int RefreshesPerField = 1;

    // The fields shown a second, RefreshHz / k: 50 within the tolerance,
    // another rate when asked for the nearest one (60 on a 60 Hz TV, 48 at
    // 144 Hz).
    double FieldHz() const { return RefreshHz / RefreshesPerField; }
    // Whether the fields run at 50 Hz, as the tube's do.
    bool FiftyHzFields() const;
    // Whether large areas go dark between fields, so flicker at the field
    // rate as on a tube: only with two or more refreshes a field. At k = 1
    // (a 50 Hz TV) the interlace is exact, but every area is lit in every
    // refresh by one field or the other and stays steady; large-area flicker
    // needs a mode of 100 Hz or more.
    bool LargeAreasFlicker() const { return RefreshesPerField >= 2; }
    // The mean light of a row against the steady picture: it is lit in one
    // refresh of every 2k.
    double LightFactor() const { return 1.0 / (2.0 * RefreshesPerField); }

    // What refresh n (counted from 0, the first refresh of field 1) shows.
    FieldPicture PictureAt(std::uint64_t refresh) const;
    // Whether refresh n lights a field (the first refresh of its field).
    bool Lit(std::uint64_t refresh) const { return refresh % RefreshesPerField == 0; }
};

// Either a schedule, or the sentence the page shows why there is none.
struct FieldScheduleResult {
    std::optional<FieldSchedule> Schedule;
    // UTF-8; empty with a schedule.
    std::string Refusal;
};

// Whether to show the fields only at 50 Hz or, on a TV whose rate is not a
// multiple of 50, at the nearest rate R / k it can.
enum class FieldRate { FiftyOnly, Nearest };

// The fields on a TV of that refresh rate. At a rate that is not a multiple
// of 50 Hz (60, 120, 144) FiftyOnly refuses with "ТВ работает с частотой 60 Гц:
// поля 50 Гц на нём показать нельзя" (the rate whole when whole, else as
// 59,94); Nearest takes k = round(R / 50), at least 1, and says the field rate
// it shows. An unknown rate (0, negative, not a number) is refused either
// way.
FieldScheduleResult ScheduleFields(double refreshHz, FieldRate rate = FieldRate::FiftyOnly);

// Of an output's mode rates, the ones to offer for the fields, best first, as
// indexes into the list: the multiples of 50 from 100 Hz up, ascending (their
// large areas flicker), then 50 Hz; modes of one multiple nearest to it first,
// else in their order. Rates that are no multiple of 50 are left out.
std::vector<std::size_t> FieldModesToOffer(const std::vector<double> &rates);
