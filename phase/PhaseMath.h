#pragma once
// The window's own moon phase model: a mean lunation of 29.53058 days counted
// from a fixed day number. It knows calendar dates only - no time of day, no
// time zone - and is independent of the astronomy library's phase.
//
// Units and meaning:
//   DayNumber    Julian day number of a Gregorian date (32-bit integer).
//   PhaseValue   0 at new moon, 1 at full moon, a triangle wave in [0, 1] that
//                rises about 0.0677 a day while waxing and falls as much while
//                waning. The value alone does not tell waxing from waning;
//                compare with the next day's value.
//   ScaledPhase  PhaseValue x 10000 rounded to the nearest integer, ties to
//                even: an integer in [0, 10000]. Every threshold of the month
//                scan and of the picture choice is stated on this scale.
#include <cstdint>

namespace Phase {

/// The date handed to PhaseValue: three 16-bit unsigned fields, in this order.
struct TPhaseDate {
  std::uint16_t day;
  std::uint16_t month;
  std::uint16_t year;
};

/// Julian day number of a Gregorian Year-Month-Day, in 32-bit signed arithmetic:
/// March-based months, C = Year div 100, YA = Year mod 100 (truncating), then
/// (146097*C) shr 2 + (1461*YA) shr 2 + (153*Month + 2) div 5 + Day + 1721119.
/// Day may exceed the month's length and simply counts on (day 32 of January is
/// 1 February), which is how callers get the next day.
/// The two divisions by 4 are LOGICAL shifts of the 32-bit products, kept on
/// purpose: for years 1 and later the products are never negative and the
/// shift is ordinary division; before that the result is meaningless. All
/// arithmetic wraps at 32 bits.
std::int32_t DayNumber(std::int32_t Year, std::int32_t Month, std::int32_t Day);

/// Rounds X to 40 significant bits (39 stored plus the implicit one), to nearest,
/// ties AWAY from zero: the precision PhaseValue keeps its intermediate values at.
/// Zero, infinities and NaN pass unchanged; no exponent range is imposed (the phase
/// values lie far inside any).
long double RoundTo40SignificantBits(long double X);

/// Phase value of a date, in [0, 1]:
///   X := (J + 4.867) x (1/29.53058), in 80-bit arithmetic, rounded to 40 bits;
///   F := X - Int(X); Y := 2F - 1 and V := |Y|, each rounded to 40 bits.
/// The rounding of X to 40 bits is part of the model, not an accident: without
/// it about one date in 1600 gets a ScaledPhase that is one off. Pure.
long double PhaseValue(const TPhaseDate& Date);

/// V x 10000 rounded to the nearest integer, ties to even (the multiplication is
/// exact in 80 bits; the rounding uses the default rounding mode).
int ScalePhaseValue(long double V);

/// ScalePhaseValue(PhaseValue(Date)).
int ScaledPhase(const TPhaseDate& Date);

}  // namespace Phase
