#include "DayData.h"

#include "DateCore.h"
#include "TimeFunc.h"
#include "VelUtils.h"

namespace VelCal {

Real OffsetDays(Real Hours) { return Hours == 0 ? 0.0L : Hours * kOneHourDays; }

std::uint8_t SeasonOf(const TSeasonDays& Days, TDateTime D) {
  const int d = DateCore::DaySerial(D);
  // Tested in this order, each hit overwriting; the 4 of the first test never
  // survives (a day in [March, December) lies in one of the three ranges below).
  std::uint8_t k = (d < Days.DecemberSolsticeDay && d >= Days.MarchEquinoxDay) ? 4 : 0;
  if (Days.MarchEquinoxDay <= d && d < Days.JuneSolsticeDay) k = 1;
  if (Days.JuneSolsticeDay <= d && d < Days.SeptemberEquinoxDay) k = 2;
  if (Days.SeptemberEquinoxDay <= d && d < Days.DecemberSolsticeDay) k = 3;
  return k;
}

namespace {

struct ZodiacRange {
  int First, Last;  // days of the year
  std::uint8_t Sign;
};
// In the order of the sign index; the last match wins.
constexpr ZodiacRange kZodiacRanges[] = {
    {21, 49, 0},    {50, 79, 1},    {80, 111, 2},   {112, 141, 3},  {142, 172, 4},
    {173, 203, 5},  {204, 235, 6},  {236, 266, 7},  {267, 296, 8},  {297, 326, 9},
    {327, 354, 10}, {355, 366, 11}, {1, 20, 11},
};

}  // namespace

std::uint8_t ZodiacSignOf(TDateTime D) {
  const int n = VelUtils::DayOfYear(D);
  std::uint8_t sign = 0;
  for (const ZodiacRange& r : kZodiacRanges)
    if (n >= r.First && n <= r.Last) sign = r.Sign;
  return sign;
}

namespace {

// The moon's illuminated fraction at whole hour I (0..23, UT) of day serial Day.
Real hourlyFraction(int Day, int I) {
  return I == 0 ? TimeFunc::MoonIllumination(Day)
                : TimeFunc::MoonIllumination(static_cast<TDateTime>(Day + I * kOneHourDays));
}

// From First = hour 0's fraction on, the smallest of the 24 samples.
Real lowestOfAllHours(int Day, Real First) {
  Real m = First;
  for (int i = 1; i <= 23; ++i) {
    const Real v = hourlyFraction(Day, i);
    if (v < m) m = v;
  }
  return m;
}

// A day whose first and last sample both show at least this fraction lies far
// from any new moon: at the conjunction the fraction is below 0.003 (the moon's
// latitude is at most 5.3 degrees), and the elongation changes by at most 16
// degrees a day, so within 23 hours of a conjunction the fraction stays below
// 0.02. Away from the conjunction the fraction has no minimum (it only rises
// towards the full moon, where it has its maximum, and falls after it), so the
// samples of such a day are monotone or peak once, and their smallest is the
// first or the last. Checked against all 24 samples for every day of 1582-12-31
// .. 3001-01-01.
constexpr Real kFarFromNewMoonFraction = 0.05L;

}  // namespace

Real ComputeDailyLowestFractionAllHours(TDateTime D) {
  const int d = DateCore::DaySerial(D);
  return lowestOfAllHours(d, hourlyFraction(d, 0));
}

Real ComputeDailyLowestFraction(TDateTime D) {
  const int d = DateCore::DaySerial(D);
  const Real first = hourlyFraction(d, 0);
  const Real last = hourlyFraction(d, 23);
  // (A NaN fails both tests and takes the loop, which keeps it as the loop does.)
  if (first >= kFarFromNewMoonFraction && last >= kFarFromNewMoonFraction) return last < first ? last : first;
  return lowestOfAllHours(d, first);
}

std::uint8_t MoonDayKindOf(Real a, Real b, Real c) {
  if (a > b) return c > b ? 0 : 3;
  return c >= b ? 1 : 2;
}

}  // namespace VelCal
