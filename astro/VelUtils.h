#pragma once
// Calendar arithmetic for the month calendar.
#include "AstroTypes.h"

namespace VelUtils {

/// First day of the week for the week rule: Monday, in the numbering 1 = Sunday .. 7.
inline constexpr int kFirstDayOfWeek = 2;
/// Week 1 is the week with at least this many days in the new year (ISO 8601).
inline constexpr int kMinDaysInFirstWeek = 4;
/// Month lengths of a common year, January first.
inline constexpr int kDaysInMonth[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

/// Day of the year of the day on which Date falls, 1 for 1 January; 0 when the date
/// cannot be decoded or 1 January of its year cannot be encoded.
int DayOfYear(TDateTime Date);
/// 28..31; Month must be 1..12 (not checked).
int DaysInMonth(int Year, int Month);
/// ISO 8601 week number 1..53. Raises EConvertError outside years 1..9999.
int WeekOfYear(TDateTime Date);

}  // namespace VelUtils
