#pragma once
// Strict parsing of the tool's argument values. Only plain decimal forms are
// numbers: no octal or hex prefixes, no blanks, no infinities.
#include <optional>
#include <string_view>

namespace orvana::cli {

/// An optional sign and decimal digits, within 32 bits.
std::optional<int> parseInteger(std::string_view Text);
/// An optional sign, decimal digits with an optional fraction; finite.
std::optional<double> parseDecimal(std::string_view Text);

struct CalendarDate {
  int Year = 0;
  int Month = 0;
  int Day = 0;
};
/// "YYYY-MM-DD" with a day that exists in its month (proleptic Gregorian).
std::optional<CalendarDate> parseDate(std::string_view Text);

struct ClockTime {
  int Hour = 0;
  int Minute = 0;
  int Second = 0;
};
/// "HH:MM" or "HH:MM:SS", 00-23, 00-59, 00-59.
std::optional<ClockTime> parseTime(std::string_view Text);

}  // namespace orvana::cli
