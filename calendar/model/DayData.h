#pragma once
// Per-day calendar and astronomical values of the month calendar, as pure functions.
// The calendar model calls these; the CLI and the tests may call them directly.
//
// Date-time values are days since 1899-12-30 0h; a day serial is floor(value).
#include <cstdint>

#include "AstroTypes.h"
#include "Holidays.h"

namespace VelCal {

/// Kilometres per astronomical unit, the factor by which the sun's distance is
/// turned into kilometres.
inline constexpr Real kKmPerAU = 149597869.0L;
/// One hour in days, as an extended constant: offsets are Hours * kOneHourDays.
inline constexpr Real kOneHourDays = 1.0L / 24.0L;

/// Offset in days of a time offset in hours east of Greenwich; exactly 0 for 0.
Real OffsetDays(Real Hours);

/// Season of the day on which D falls: 0 before the March equinox day and from the
/// December solstice day on, 1 from the March equinox day, 2 from the June solstice
/// day, 3 from the September equinox day. The day of an equinox or solstice already
/// belongs to the season it begins. (The rule's first test can give 4, but one of the
/// later tests always overwrites it, so the result is 0..3.)
std::uint8_t SeasonOf(const TSeasonDays& Days, TDateTime D);

/// Zodiac sign 0 (Aquarius) .. 11 (Capricorn) by the day of the year of D, so dates
/// after February move by one day in leap years: 21..49 Aquarius, 50..79 Pisces,
/// 80..111 Aries, 112..141 Taurus, 142..172 Gemini, 173..203 Cancer, 204..235 Leo,
/// 236..266 Virgo, 267..296 Libra, 297..326 Scorpio, 327..354 Sagittarius, 355..366
/// and 1..20 Capricorn. A date whose day of the year cannot be found gives 0.
std::uint8_t ZodiacSignOf(TDateTime D);

/// Smallest illuminated fraction of the moon among the 24 whole hours 0..23 (UT) of
/// the day on which D falls (no offset applied). Far from a new moon only the first
/// and the last hour are evaluated (the others cannot be lower there); the result
/// is that of ComputeDailyLowestFractionAllHours.
Real ComputeDailyLowestFraction(TDateTime D);
/// The same, evaluating all 24 hours: the plain statement of the rule.
Real ComputeDailyLowestFractionAllHours(TDateTime D);

/// Moon's state on a day from the daily lowest fractions of the day before (a), the
/// day (b) and the day after (c): 0 new-moon day (b below both neighbours), 1 waxing
/// (a <= b <= c, and a level run), 2 full-moon day (a <= b > c), 3 waning (a > b >= c).
std::uint8_t MoonDayKindOf(Real a, Real b, Real c);

}  // namespace VelCal
