#pragma once
// The texts of the phase display's percentage and distance labels. The values
// come from the calendar's per-day data of the selected date, not from the
// phase model, so they may disagree slightly with the moon picture.
// Rounding is to the nearest integer, ties to even (default rounding mode).
#include <string>

namespace Phase {

/// Illuminated fraction (0..1) as whole percent: "97%".
std::string MoonPercentageText(long double Fraction);

/// The phase's name and the illuminated fraction as whole percent, for the tray
/// icon's hint: "waxing gibbous, 87 %" (SlotPhaseName; the percentage rounded as
/// MoonPercentageText).
std::string MoonPhaseSummaryText(int Slot, long double Fraction);

/// Moon distance in kilometres, rounded: "384400 km".
std::string MoonDistanceKmText(long double DistanceKm);

/// Moon distance in miles: the ROUNDED kilometres x 0.621371, rounded again,
/// deliberately from the rounded value: 384400.4 km gives "238855 miles".
std::string MoonDistanceMilesText(long double DistanceKm);

}  // namespace Phase
