#include "DayReport.h"

#include <cmath>
#include <utility>

#include <PhaseDisplayText.h>
#include <PhaseMath.h>
#include <PhaseSlots.h>
#include <ProgramCalendar.h>

namespace Report {

namespace {

// The six labels of the converged almanac: each event's time, "-" for a missing
// event on its own.
void preciseLabels(TDayReport& r, const Location::TTimeFormatter& Format) {
  const auto label = [&Format](const std::optional<VelCal::TLocalInstant>& e) {
    return e ? Format(Location::TimeOfDay(e->Local())) : std::string(Location::kNoEventText);
  };
  r.Labels.uppgang = label(r.MoonDay.Rise);
  r.Labels.hogstupp = label(r.MoonDay.Transit);
  r.Labels.nedgang = label(r.MoonDay.Set);
  r.Labels.soluppgang = label(r.SunDay.Rise);
  r.Labels.solhogstupp = label(r.SunDay.Transit);
  r.Labels.solnedgang = label(r.SunDay.Set);
}

// The report with the month scan already made for the calendar's date, and (in the
// window's mode) the month's true phases when the caller has them.
TDayReport reportWithScan(const VelCal::TVelCalendarModel& Calendar, Real OffsetHours,
                          Phase::MonthScanResult Scan, bool Holidays,
                          const Location::TTimeFormatter& Format,
                          const std::vector<VelCal::TLocalPhase>* MonthPhases,
                          const TReportOptions& Wanted, const VelCal::TLocalTimeRule& rule) {
  TDayReport r;
  r.Selected = Calendar.SelectedDate();
  DateCore::DecodeDate(r.Selected, r.Year, r.Month, r.Day);
  const Location::TClockTime clock = Location::TimeOfDay(r.Selected);
  r.Hour = clock.Hour, r.Minute = clock.Minute, r.Second = clock.Second;
  r.OffsetHours = OffsetHours;

  r.Times.MoonRise = Calendar.MoonRiseTime();
  r.Times.MoonTransit = Calendar.MoonTransitTime();
  r.Times.MoonSet = Calendar.MoonSetTime();
  r.Times.SunRise = Calendar.SunRiseTime();
  r.Times.SunTransit = Calendar.SunTransitTime();
  r.Times.SunSet = Calendar.SunSetTime();
  r.MoonFraction = Calendar.MoonFraction();
  r.MoonDistanceKm = Calendar.MoonDistanceKm();
  r.SunDistanceKm = Calendar.SunDistanceKm();
  r.MoonDayKind = Calendar.MoonDayKind();
  r.YearDay = Calendar.YearDay();
  r.WeekNumber = Calendar.WeekNumber();
  r.Season = Calendar.Season();
  r.ZodiacSign = Calendar.ZodiacSign();

  if (Wanted.RiseSetLabels) r.Labels = Location::ShowRiseSetTimes(r.Times, Format);
  r.Percentage = Phase::MoonPercentageText(r.MoonFraction);
  r.Distance = Phase::MoonDistanceKmText(r.MoonDistanceKm);
  r.Miles = Phase::MoonDistanceMilesText(r.MoonDistanceKm);

  r.DayNumber = Phase::DayNumber(r.Year, r.Month, r.Day);
  if (Wanted.MonthScan) {
    r.Scan = std::move(Scan);
    r.Picture = Phase::SlotPictureNumber(r.Scan.targetSlot);
  }

  // The true figures: the calendar's own with the converged almanac; else the true
  // phases and the moon at the selected instant read as local time by the rule.
  if (Calendar.IsPrecise()) {
    const auto& p = Calendar.PreciseData();
    r.Precise = true;
    r.Phases = p.MonthPhases;
    r.MoonAtInstant = p.Illumination;
    r.MoonDay = p.Moon;
    r.SunDay = p.Sun;
    if (Wanted.RiseSetLabels) preciseLabels(r, Format);
  } else {
    if (Wanted.MonthPhases)
      r.Phases = MonthPhases ? *MonthPhases : VelCal::LocalMonthPhases(r.Year, r.Month, rule);
    if (Wanted.MoonAtInstant) r.MoonAtInstant = Precise::MoonIlluminationAt(rule.ToUT(r.Selected));
  }
  if (r.Precise || Wanted.MoonAtInstant)
    r.TrueScaledPhase = VelCal::TrueScaledPhase(r.MoonAtInstant);

  // The calendar computes a code with whatever state it holds; only a report with
  // holidays shows one.
  if (Holidays) {
    r.HolidayCode = Calendar.DayHolidays()[0];
    r.HolidayName = Calendar.HolidayName();
  }
  return r;
}

}  // namespace

std::array<std::optional<TShownEvent>, 6> ShownEvents(const TDayReport& r) {
  const TDateTime values[6] = {r.Times.MoonRise, r.Times.MoonTransit, r.Times.MoonSet,
                               r.Times.SunRise,  r.Times.SunTransit,  r.Times.SunSet};
  std::array<std::optional<TShownEvent>, 6> shown;
  if (r.Precise) {
    const std::optional<VelCal::TLocalInstant>* events[6] = {&r.MoonDay.Rise,   &r.MoonDay.Transit,
                                                             &r.MoonDay.Set,    &r.SunDay.Rise,
                                                             &r.SunDay.Transit, &r.SunDay.Set};
    for (std::size_t i = 0; i < 6; ++i)
      if (events[i]->has_value()) shown[i] = TShownEvent{values[i], (*events[i])->OffsetHours};
    return shown;
  }
  const std::string* labels[6] = {&r.Labels.uppgang,     &r.Labels.hogstupp,
                                  &r.Labels.nedgang,     &r.Labels.soluppgang,
                                  &r.Labels.solhogstupp, &r.Labels.solnedgang};
  for (std::size_t i = 0; i < 6; ++i)
    if (*labels[i] != Location::kNoEventText) shown[i] = TShownEvent{values[i], r.OffsetHours};
  return shown;
}

TDayReport ReportOf(const VelCal::TVelCalendarModel& Calendar, Real OffsetHours,
                    const TReportOptions& Scan, bool Holidays,
                    const Location::TTimeFormatter& Format, const VelCal::TLocalTimeRule* Rule) {
  Phase::MonthScanResult scan;
  if (Scan.MonthScan)
    scan = Phase::MonthScan(Calendar.Year(), Calendar.Month(), Calendar.Day(), Scan.Marks,
                            Scan.FishDays);
  return reportWithScan(Calendar, OffsetHours, std::move(scan), Holidays, Format, nullptr, Scan,
                        Rule ? *Rule : VelCal::FixedOffsetRule(OffsetHours));
}

TDayReporter::TDayReporter(const TPlace& Place, TDateTime First, Location::TTimeFormatter Format)
    : m_clock(First), m_calendar(m_clock), m_place(Place), m_format(std::move(Format)) {
  Settings::ApplyProgramCalendarSettings(m_calendar);
  if (m_place.Holidays) {
    m_calendar.SetCalendarOptions(m_calendar.CalendarOptions() + VelCal::coCalcHolidays);
    // The state's setter moves the place to the state's own; the place comes after.
    m_calendar.SetGermanState(m_place.State);
  }
  m_calendar.SetLatitude(m_place.Latitude);
  m_calendar.SetLongitude(m_place.Longitude);
  if (m_place.Precise) m_calendar.SetPrecise(true);
}

TDayReport TDayReporter::Report(TDateTime Date, Real OffsetHours, const TReportOptions& Scan) {
  // The calendar keeps the time of day of a date it already holds; a new clock time
  // on the same day goes through the day before and back (never into 3001, whose
  // season days cannot be computed).
  if (Date != m_calendar.SelectedDate() &&
      std::floor(Date) == std::floor(m_calendar.SelectedDate())) {
    m_clock.Set(Date - 1);
    m_calendar.SetSelectedDate(Date - 1);
  }
  // Selecting a date recalculates with offset 0 before the offset comes; the
  // converged almanac would search that other local day in vain. With the offset as
  // the calendar's rule both searches are of the same day, and the second is the
  // memo's (the values are those of the offset either way).
  if (m_place.Precise && !m_rule && m_fixedRuleOffset != OffsetHours) {
    m_calendar.SetLocalTimeRule(VelCal::FixedOffsetRule(OffsetHours));
    m_fixedRuleOffset = OffsetHours;
  }
  m_clock.Set(Date);
  m_calendar.SetSelectedDate(Date);
  m_calendar.Recalculate(OffsetHours);
  // A month's days share its scan and its true phases; only the selected day's
  // phase values are new.
  const int y = m_calendar.Year(), m = m_calendar.Month(), d = m_calendar.Day();
  Phase::MonthScanResult scan;
  if (Scan.MonthScan) {
    if (!m_scan || m_scanYear != y || m_scanMonth != m || m_scanOptions.Marks != Scan.Marks ||
        m_scanOptions.FishDays != Scan.FishDays) {
      m_scan = Phase::MonthScan(y, m, d, Scan.Marks, Scan.FishDays);
      m_scanYear = y, m_scanMonth = m, m_scanOptions = Scan;
      scan = *m_scan;
    } else {
      scan = Phase::MonthScanOfDay(*m_scan, y, m, d);
    }
  }
  const VelCal::TLocalTimeRule rule = m_rule ? *m_rule : VelCal::FixedOffsetRule(OffsetHours);
  if (!m_place.Precise && Scan.MonthPhases &&
      (!m_phases || m_phasesYear != y || m_phasesMonth != m || m_phasesOffset != OffsetHours)) {
    m_phases = VelCal::LocalMonthPhases(y, m, rule);
    m_phasesYear = y, m_phasesMonth = m, m_phasesOffset = OffsetHours;
  }
  return reportWithScan(m_calendar, OffsetHours, std::move(scan), m_place.Holidays, m_format,
                        m_place.Precise || !Scan.MonthPhases ? nullptr : &*m_phases, Scan, rule);
}

void TDayReporter::SetLocalTimeRule(VelCal::TLocalTimeRule Rule) {
  m_calendar.SetLocalTimeRule(Rule);
  m_rule = std::move(Rule);
  m_phases.reset();
}

}  // namespace Report
