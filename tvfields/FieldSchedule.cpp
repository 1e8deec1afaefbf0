#include "FieldSchedule.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <tuple>

namespace {

// k for a rate: the nearest whole number of 50 Hz fields, at least 1.
int nearestRefreshesPerField(double hz) { return std::max(1, int(std::lround(hz / 50.0))); }

bool fiftyHzFields(double hz, int k) { return std::abs(hz / k - 50.0) < FieldHzTolerance; }

// A rate in hertz as the pages write it: whole when it is (60, not 60,00),
// else to two decimals with a decimal comma and no trailing zeros (59,94).
std::string hertzText(double hz)
{
    char text[32];
    const double whole = std::round(hz);
    if (std::abs(hz - whole) < 0.005) {
        std::snprintf(text, sizeof text, "%.0f", whole);
        return text;
    }
    std::snprintf(text, sizeof text, "%.2f", hz);
    std::string s = text;
    while (s.back() == '0')
        s.pop_back();
    std::replace(s.begin(), s.end(), '.', ',');
    return s;
}

} // namespace

bool FieldSchedule::FiftyHzFields() const { return fiftyHzFields(RefreshHz, RefreshesPerField); }

FieldPicture FieldSchedule::PictureAt(std::uint64_t refresh) const
{
    if (!Lit(refresh))
        return FieldPicture::Black;
    return (refresh / RefreshesPerField) % 2 == 0 ? FieldPicture::Field1 : FieldPicture::Field2;
}

FieldScheduleResult ScheduleFields(double refreshHz, FieldRate rate)
{
    if (!(refreshHz > 0) || !std::isfinite(refreshHz))
        return {std::nullopt, "Частота ТВ неизвестна: поля 50 Гц показать нельзя"};
    const int k = nearestRefreshesPerField(refreshHz);
    if (rate == FieldRate::FiftyOnly && !fiftyHzFields(refreshHz, k))
        return {std::nullopt, "ТВ работает с частотой " + hertzText(refreshHz) +
                                  " Гц: поля 50 Гц на нём показать нельзя"};
    return {FieldSchedule{refreshHz, k}, {}};
}

std::vector<std::size_t> FieldModesToOffer(const std::vector<double> &rates)
{
    std::vector<std::size_t> offered;
    for (std::size_t i = 0; i < rates.size(); ++i) {
        if (rates[i] > 0 && fiftyHzFields(rates[i], nearestRefreshesPerField(rates[i])))
            offered.push_back(i);
    }
    // 100, 150, 200 … before 50: only two or more refreshes a field show the
    // large areas' flicker.
    const auto rank = [&rates](std::size_t i) {
        const int k = nearestRefreshesPerField(rates[i]);
        return std::tuple(k == 1, k, std::abs(rates[i] / k - 50.0));
    };
    std::stable_sort(offered.begin(), offered.end(),
                     [&rank](std::size_t a, std::size_t b) { return rank(a) < rank(b); });
    return offered;
}
