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

Real ComputeDailyLowestFraction(TDateTime D) {
  const int d = DateCore::DaySerial(D);
  Real m = TimeFunc::MoonIllumination(d);
  for (int i = 1; i <= 23; ++i) {
    const Real v = TimeFunc::MoonIllumination(static_cast<TDateTime>(d + i * kOneHourDays));
    if (v < m) m = v;
  }
  return m;
}

std::uint8_t MoonDayKindOf(Real a, Real b, Real c) {
  if (a > b) return c > b ? 0 : 3;
  return c >= b ? 1 : 2;
}

}  // namespace VelCal
