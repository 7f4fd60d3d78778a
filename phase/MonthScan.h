#pragma once
// The phase display's scan of a month: the days of new moon, first quarter,
// full moon and last quarter, the good fish days, and the phase slot of the
// selected date. Pure: the window hands in the calendar's date and marks and
// writes the result back into its labels, the calendar and its state; the
// command-line tool prints the same result.
//
// Days are 1-based day numbers of the scanned month. Phases are ScaledPhase
// values 0..10000 (PhaseMath.h); slots 1..31 (PhaseSlots.h).
#include <array>
#include <string>
#include <vector>

namespace Phase {

/// One mark per day of the month, indexed by day 1..31; index 0 is unused.
using DayMarks = std::array<bool, 32>;

/// How many days of February the scan covers.
enum class FebruaryScan {
  AllDays,    ///< 29 in a leap year: 29 February gets its quarter and fish day
  Always28,   ///< 28 in every year: a 29 February is never classified, cleared
              ///< or listed
};

/// Days the scan covers: 31 for months 1, 3, 5, 7, 8, 10, 12; 28 or 29 for
/// February (Gregorian leap years, or 28 always with FebruaryScan::Always28);
/// 30 for every other month number.
int ScanLength(int Year, int Month, FebruaryScan February = FebruaryScan::AllDays);

/// What a fish-day test does to a day's mark.
enum class FishMark { Marked, Unmarked, Unchanged };

/// The good-fish-day rule for a day of phase F that is waxing (F < the next
/// day's phase) or not:
///      F        waxing    not waxing
///   0..1734     marked    unmarked
///   1735..3494  marked    marked
///   3495..8413  unmarked  unmarked
///   8414..9999  marked    marked
///   10000       unchanged unchanged  (a full-phase day keeps the mark it had)
FishMark ClassifyFishDay(int F, bool Waxing);

/// A quarter label: its text as shown ("6", "2, 31", or empty) and the same
/// days as numbers.
struct QuarterLabel {
  std::string text;
  std::vector<int> days;
};

struct MonthScanResult {
  int P0 = 0;              ///< ScaledPhase of the selected date
  int P1 = 0;              ///< ScaledPhase of the selected day + 1 (may be day 32)
  int targetSlot = 1;      ///< the picture slot chosen from P0 and P1
  int scannedDays = 0;     ///< N, days 1..N were scanned
  /// ScaledPhase f of each scanned day 1..N; 0 at index 0 and beyond N.
  std::array<int, 32> dayPhase{};
  QuarterLabel newMoon;       ///< label newmoon
  QuarterLabel firstQuarter;  ///< label firstq
  QuarterLabel fullMoon;      ///< label fullmoon
  QuarterLabel lastQuarter;   ///< label lastq
  /// The calendar's marks after the scan: days 1..N as the fish rule leaves
  /// them (all clear when fish days are off), later days as they came in.
  DayMarks marks{};
};

/// The month scan of the selected date Year-Month-Day (the values are taken as
/// the window's 16-bit copies of the calendar's date).
///
/// For each day d = 1..N, f is the ScaledPhase of day d and g that of day d + 1
/// when d + 1 < N; the last two days of the scan use their own value as the
/// next day's (g = f), so a month-end full moon compared with itself still
/// counts. Day d then
///  - gets the fish rule (ClassifyFishDay with waxing = f < g) applied to its mark;
///  - may join a quarter label, in the order newmoon, firstq, fullmoon, lastq:
///      newmoon   f < 500 and f <= g
///      firstq    4000 < f < 6000, f <= g and |f - 5000| <= |g - 5000|
///      fullmoon  f > 9500 and f >= g
///      lastq     4000 < f < 6000, f >= g and |f - 5000| <= |g - 5000|
///    A label takes a number only while its text is shorter than 3 characters:
///    an empty text becomes "d"; a single number n becomes "n, d" unless
///    d = n + 1, and for the two quarters only when d - n > 20.
/// With FishDays false every day 1..N ends unmarked. Marks of days after N are
/// passed through untouched. TargetSlot comes from P0 and P1 (TargetSlotFor).
MonthScanResult MonthScan(int Year, int Month, int Day, const DayMarks& Marks, bool FishDays,
                          FebruaryScan February = FebruaryScan::AllDays);

/// The days 1..31 whose mark is set, ascending.
std::vector<int> MarkedDays(const DayMarks& Marks);

/// The good fish days of a month: the days a scan with fish days on marks when
/// it starts from no marks.
std::vector<int> FishDaysOf(int Year, int Month, FebruaryScan February = FebruaryScan::AllDays);

}  // namespace Phase
