#include "DayReport.h"

#include <cmath>
#include <utility>

#include <PhaseDisplayText.h>
#include <PhaseMath.h>
#include <PhaseSlots.h>
#include <ProgramCalendar.h>

namespace Report {

namespace {

// The report with the month scan already made for the calendar's date.
TDayReport reportWithScan(const VelCal::TVelCalendarModel& Calendar, Real OffsetHours,
                          Phase::MonthScanResult Scan, bool Holidays,
                          const Location::TTimeFormatter& Format) {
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

  r.Labels = Location::ShowRiseSetTimes(r.Times, Format);
  r.Percentage = Phase::MoonPercentageText(r.MoonFraction);
  r.Distance = Phase::MoonDistanceKmText(r.MoonDistanceKm);
  r.Miles = Phase::MoonDistanceMilesText(r.MoonDistanceKm);

  r.DayNumber = Phase::DayNumber(r.Year, r.Month, r.Day);
  r.Scan = std::move(Scan);
  r.Picture = Phase::SlotPictureNumber(r.Scan.targetSlot);

  // The calendar computes a code with whatever state it holds; only a report with
  // holidays shows one.
  if (Holidays) {
    r.HolidayCode = Calendar.DayHolidays()[0];
    r.HolidayName = Calendar.HolidayName();
  }
  return r;
}

}  // namespace

TDayReport ReportOf(const VelCal::TVelCalendarModel& Calendar, Real OffsetHours,
                    const TScanOptions& Scan, bool Holidays,
                    const Location::TTimeFormatter& Format) {
  return reportWithScan(
      Calendar, OffsetHours,
      Phase::MonthScan(Calendar.Year(), Calendar.Month(), Calendar.Day(), Scan.Marks, Scan.FishDays), Holidays,
      Format);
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
}

TDayReport TDayReporter::Report(TDateTime Date, Real OffsetHours, const TScanOptions& Scan) {
  // The calendar keeps the time of day of a date it already holds; a new clock time
  // on the same day goes through the day before and back (never into 3001, whose
  // season days cannot be computed).
  if (Date != m_calendar.SelectedDate() && std::floor(Date) == std::floor(m_calendar.SelectedDate())) {
    m_clock.Set(Date - 1);
    m_calendar.SetSelectedDate(Date - 1);
  }
  m_clock.Set(Date);
  m_calendar.SetSelectedDate(Date);
  m_calendar.Recalculate(OffsetHours);
  // A month's days share its scan; only the selected day's phases are new.
  const int y = m_calendar.Year(), m = m_calendar.Month(), d = m_calendar.Day();
  if (!m_scan || m_scanYear != y || m_scanMonth != m || m_scanOptions.Marks != Scan.Marks ||
      m_scanOptions.FishDays != Scan.FishDays) {
    m_scan = Phase::MonthScan(y, m, d, Scan.Marks, Scan.FishDays);
    m_scanYear = y, m_scanMonth = m, m_scanOptions = Scan;
    return reportWithScan(m_calendar, OffsetHours, *m_scan, m_place.Holidays, m_format);
  }
  return reportWithScan(m_calendar, OffsetHours, Phase::MonthScanOfDay(*m_scan, y, m, d), m_place.Holidays,
                        m_format);
}

}  // namespace Report
