#include "MonthScan.h"

#include <cstdint>
#include <cstdlib>
#include <utility>

#include "PhaseMath.h"
#include "PhaseSlots.h"

namespace Phase {

namespace {

bool isLeapYear(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

// Adds day d to a label if it still takes numbers. A day right after the
// label's number is the same event seen twice; needsGap: the two quarters take
// a second number only more than 20 days after the first.
void considerDay(QuarterLabel& label, int d, bool needsGap) {
  if (label.text.size() >= 3) return;  // already two numbers
  if (label.text.empty()) {
    label.text = std::to_string(d);
    label.days.push_back(d);
    return;
  }
  const int n = label.days.front();  // the label's single number
  if (d == n + 1) return;
  if (needsGap && !(d - n > 20)) return;
  label.text += ", " + std::to_string(d);
  label.days.push_back(d);
}

}  // namespace

int ScanLength(int Year, int Month, FebruaryScan February) {
  switch (Month) {
    case 1: case 3: case 5: case 7: case 8: case 10: case 12:
      return 31;
    case 2:
      return February == FebruaryScan::AllDays && isLeapYear(Year) ? 29 : 28;
    default:
      return 30;
  }
}

FishMark ClassifyFishDay(int F, bool Waxing) {
  // The rule as it was tuned: an ordered chain, first match wins. Several
  // steps give the same answer; they are kept so the thresholds stay visible.
  if (F < 679 && Waxing) return FishMark::Marked;
  if (F < 2035 && Waxing) return FishMark::Marked;
  if (F < 2713 && Waxing) return FishMark::Marked;
  if (F < 679 && !Waxing) return FishMark::Unmarked;
  if (F < 1735 && !Waxing) return FishMark::Unmarked;
  if (F < 2713 && !Waxing) return FishMark::Marked;
  if (F < 3495) return FishMark::Marked;
  if (F < 4069) return FishMark::Unmarked;
  if (F < 7459) return FishMark::Unmarked;
  if (F < 8414) return FishMark::Unmarked;
  if (F < 9492) return FishMark::Marked;
  if (F < 10000) return FishMark::Marked;
  return FishMark::Unchanged;  // 10000 keeps its mark, deliberately
}

MonthScanResult MonthScan(int Year, int Month, int Day, const DayMarks& Marks, bool FishDays,
                          FebruaryScan February) {
  MonthScanResult result;
  // The window keeps 16-bit unsigned copies of the calendar's date.
  const auto year = static_cast<std::uint16_t>(Year);
  const auto month = static_cast<std::uint16_t>(Month);

  const int N = ScanLength(year, month, February);
  result.scannedDays = N;
  for (int d = 1; d <= N; ++d)
    result.dayPhase[d] = ScaledPhase({static_cast<std::uint16_t>(d), month, year});

  result.marks = Marks;
  for (int d = 1; d <= N; ++d) {
    const int f = result.dayPhase[d];
    // The last two days compare with themselves, deliberately: the month-end
    // full moon of January 2018 is listed because of it.
    const int g = d + 1 < N ? result.dayPhase[d + 1] : f;

    switch (ClassifyFishDay(f, f < g)) {
      case FishMark::Marked: result.marks[d] = true; break;
      case FishMark::Unmarked: result.marks[d] = false; break;
      case FishMark::Unchanged: break;
    }

    const bool towardsHalf = std::abs(f - 5000) <= std::abs(g - 5000);
    if (f < 500 && f <= g) considerDay(result.newMoon, d, false);
    if (4000 < f && f < 6000 && f <= g && towardsHalf) considerDay(result.firstQuarter, d, true);
    if (f > 9500 && f >= g) considerDay(result.fullMoon, d, false);
    if (4000 < f && f < 6000 && f >= g && towardsHalf) considerDay(result.lastQuarter, d, true);
  }

  if (!FishDays)
    for (int d = 1; d <= N; ++d) result.marks[d] = false;

  return MonthScanOfDay(std::move(result), Year, Month, Day);
}

MonthScanResult MonthScanOfDay(MonthScanResult Scan, int Year, int Month, int Day) {
  // The window's 16-bit copies of the date, as MonthScan takes them.
  const auto year = static_cast<std::uint16_t>(Year);
  const auto month = static_cast<std::uint16_t>(Month);
  const auto day = static_cast<std::uint16_t>(Day);
  Scan.P0 = ScaledPhase({day, month, year});
  Scan.P1 = ScaledPhase({static_cast<std::uint16_t>(day + 1), month, year});
  Scan.targetSlot = TargetSlotFor(Scan.P0, Scan.P1);
  return Scan;
}

std::vector<int> MarkedDays(const DayMarks& Marks) {
  std::vector<int> days;
  for (int d = 1; d < static_cast<int>(Marks.size()); ++d)
    if (Marks[d]) days.push_back(d);
  return days;
}

std::vector<int> FishDaysOf(int Year, int Month, FebruaryScan February) {
  return MarkedDays(MonthScan(Year, Month, 1, DayMarks{}, true, February).marks);
}

}  // namespace Phase
