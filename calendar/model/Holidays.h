#pragma once
// German public holidays and named special days.
//
// A holiday code is 0 (nothing), 1..17 (a public holiday, HolidayNames) or -1..-26
// (a special day, SpecialDayNames by the absolute value). Names are UTF-8.
#include <cstdint>
#include <string_view>

#include "AstroTypes.h"
#include "VelCalTypes.h"

namespace VelCal {

/// Names of the public holidays; index = code 1..17 (index 0 is empty).
extern const std::string_view HolidayNames[18];
/// Names of the special days; index = -code 1..26 (index 0 is empty). "Sommmeranfang"
/// is spelled with three m, as the calendar has always shown it.
extern const std::string_view SpecialDayNames[27];

/// Name of a holiday code: HolidayNames for > 0, SpecialDayNames for < 0, empty for 0
/// and for a code outside the tables.
std::string_view HolidayNameOf(int Code);

/// Reference places of the states, indexed by the state's ordinal 0..15 (gsNone has
/// none). Degrees; latitude north, longitude WEST-positive, so these eastern
/// longitudes are negative (Berlin 52.5, -13.4).
extern const Real StateLatitudes[16];
extern const Real StateLongitudes[16];

/// Easter Sunday of the Gregorian calendar, 0h; 0 when the date cannot be formed
/// (years outside 1..9999). Computed with the anonymous Gregorian algorithm (Meeus,
/// Astronomical Algorithms, "Date of Easter"), valid for every Gregorian year; for
/// 1900..2099 it agrees with Gauss's rule with the constants M = 24, N = 5.
TDateTime EasterSunday(int Year);

/// Day serials of the selected year's equinox and solstice days (the days on which
/// the local instants fall).
struct TSeasonDays {
  std::int32_t DecemberSolsticeDay = 0;
  std::int32_t MarchEquinoxDay = 0;
  std::int32_t JuneSolsticeDay = 0;
  std::int32_t SeptemberEquinoxDay = 0;
};

/// Holiday code of the day on which Date falls for State. 0 without coCalcHolidays in
/// Options or when Date cannot be split. Every rule compares day numbers of the year,
/// and a later match overwrites an earlier one (24 December is "Heiligabend" even
/// when it is the fourth Sunday of Advent). The season days of Days are compared by
/// their day of the year, so for a date of another year they mark the same day
/// numbers. Before 1600 only the season days are found.
int HolidayCodeOf(TCalendarOptions Options, const TSeasonDays& Days, TGermanState State,
                  TDateTime Date);

}  // namespace VelCal
