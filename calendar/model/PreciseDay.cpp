#include "PreciseDay.h"

#include <cmath>

#include "DateCore.h"

namespace VelCal {

TLocalTimeRule FixedOffsetRule(Real OffsetHours) {
  TLocalTimeRule r;
  r.OffsetHoursAt = [OffsetHours](TDateTime) { return OffsetHours; };
  r.DayOf = [OffsetHours](std::int32_t DaySerial) {
    return Precise::FixedOffsetDay(DaySerial, OffsetHours);
  };
  r.ToUT = [OffsetHours](TDateTime Local) {
    return static_cast<TDateTime>(Real(Local) - OffsetHours / 24);
  };
  return r;
}

TPreciseBody ToLocal(const Precise::TBodyDay& Day, const TLocalTimeRule& Rule) {
  const auto place = [&Rule](const std::optional<TDateTime>& ut) -> std::optional<TLocalInstant> {
    if (!ut)
      return std::nullopt;
    return TLocalInstant{*ut, Rule.OffsetHoursAt(*ut)};
  };
  TPreciseBody b;
  b.Rise = place(Day.Rise);
  b.Transit = place(Day.Transit);
  b.Set = place(Day.Set);
  b.AllDay = Day.AllDay;
  b.Failed = Day.Failed;
  return b;
}

Precise::TDayInterval MonthSpanUT(int Year, int Month, const TLocalTimeRule& Rule) {
  const auto first = static_cast<std::int32_t>(DateCore::EncodeDate(Year, Month, 1));
  const auto next = static_cast<std::int32_t>(
      Month == 12 ? DateCore::EncodeDate(Year + 1, 1, 1) : DateCore::EncodeDate(Year, Month + 1, 1));
  return {Rule.DayOf(first).StartUT, Rule.DayOf(next).StartUT};
}

std::vector<TLocalPhase> LocalMonthPhases(int Year, int Month, const TLocalTimeRule& Rule,
                                          const std::vector<Precise::TMoonPhase>& Candidates) {
  const Precise::TDayInterval span = MonthSpanUT(Year, Month, Rule);
  std::vector<TLocalPhase> r;
  for (const Precise::TMoonPhase& p : Candidates)
    if (p.UT >= span.StartUT && p.UT < span.EndUT)
      r.push_back({p.Kind, {p.UT, Rule.OffsetHoursAt(p.UT)}});
  return r;
}

std::vector<TLocalPhase> LocalMonthPhases(int Year, int Month, const TLocalTimeRule& Rule) {
  const Precise::TDayInterval span = MonthSpanUT(Year, Month, Rule);
  return LocalMonthPhases(Year, Month, Rule, Precise::MoonPhasesBetween(span.StartUT, span.EndUT));
}

std::vector<int> LocalPhaseDays(const std::vector<TLocalPhase>& Phases, Precise::TPhaseKind Kind) {
  std::vector<int> days;
  for (const TLocalPhase& p : Phases) {
    if (p.Kind != Kind)
      continue;
    int y = 0, m = 0, d = 0;
    DateCore::DecodeDate(std::floor(p.At.Local()), y, m, d);
    days.push_back(d);
  }
  return days;
}

int TrueScaledPhase(const Precise::TMoonIllumination& M) {
  return static_cast<int>(std::lround(10000 * M.ElongationDeg / 180));
}

}  // namespace VelCal
