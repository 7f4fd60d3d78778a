#pragma once
// The converged almanac of one local day, in local time: the astronomy library's
// universal instants (PreciseAlmanac.h, MoonPhases.h) placed in the local calendar by a
// rule saying how local time relates to universal time. A fixed offset is the rule
// the program uses; a time-zone service can supply one whose offset changes with the
// instant (a summer-time day is then 23 or 25 hours long).
//
// Date-time values are days since 1899-12-30 0h. Offsets are hours east of Greenwich
// (local = UT + offset). Longitude WEST-positive, latitude north-positive, degrees.
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "AstroTypes.h"
#include "MoonPhases.h"
#include "PreciseAlmanac.h"

namespace VelCal {

/// How local clock time relates to universal time.
struct TLocalTimeRule {
  /// Hours east of Greenwich in force at a universal instant.
  std::function<Real(TDateTime UT)> OffsetHoursAt;
  /// The universal-time interval [00:00, next 00:00) of the local day DaySerial.
  std::function<Precise::TDayInterval(std::int32_t DaySerial)> DayOf;
  /// The universal instant of a local clock time.
  std::function<TDateTime(TDateTime Local)> ToUT;
};
/// The rule of one fixed offset.
TLocalTimeRule FixedOffsetRule(Real OffsetHours);

/// A universal instant with the offset in force then.
struct TLocalInstant {
  TDateTime UT = 0;
  Real OffsetHours = 0;
  /// UT + offset, as a date-time value.
  TDateTime Local() const { return static_cast<TDateTime>(Real(UT) + OffsetHours / 24); }
};

/// One body's events in one local day (empty: none that day).
struct TPreciseBody {
  std::optional<TLocalInstant> Rise, Transit, Set;
  Precise::TAllDay AllDay = Precise::TAllDay::No;
  bool Failed = false;  ///< the search failed (see Precise::TBodyDay)
};
/// Places a day's universal events in local time by Rule.
TPreciseBody ToLocal(const Precise::TBodyDay& Day, const TLocalTimeRule& Rule);

struct TLocalPhase {
  Precise::TPhaseKind Kind = Precise::TPhaseKind::NewMoon;
  TLocalInstant At;
};
/// The true phases whose local date lies in the month (Year, Month), in time order.
std::vector<TLocalPhase> LocalMonthPhases(int Year, int Month, const TLocalTimeRule& Rule);
/// The same from phases already found for a span covering the month's local days.
std::vector<TLocalPhase> LocalMonthPhases(int Year, int Month, const TLocalTimeRule& Rule,
                                          const std::vector<Precise::TMoonPhase>& Candidates);
/// The day numbers (1..31) of the local dates on which the phases of Kind fall.
std::vector<int> LocalPhaseDays(const std::vector<TLocalPhase>& Phases, Precise::TPhaseKind Kind);
/// The universal span a month's local days cover: [DayOf(1st).StartUT, DayOf(next 1st).StartUT).
Precise::TDayInterval MonthSpanUT(int Year, int Month, const TLocalTimeRule& Rule);

/// 10000 x elongation / 180, rounded (0 new .. 10000 full): the true scaled phase.
int TrueScaledPhase(const Precise::TMoonIllumination& M);

}  // namespace VelCal
