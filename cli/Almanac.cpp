#include "Almanac.h"

#include "CliArgs.h"
#include "CliFormat.h"
#include "CliParse.h"
#include "CliText.h"
#include "DayFields.h"
#include "Events.h"
#include "IcalLibrary.h"
#include "Places.h"
#include "PreciseKeys.h"
#include "Range.h"

#include <DayReport.h>
#include <DayView.h>
#include <DeltaT.h>
#include <LineStore.h>
#include <MonthScan.h>
#include <MoonPhases.h>
#include <PhaseDisplayText.h>
#include <PhaseMath.h>
#include <PhaseSlots.h>
#include <PreciseDay.h>
#include <ProgramCalendar.h>
#include <SettingsRules.h>
#include <SolarVsop.h>
#include <TimeFunc.h>
#include <VelCalModel.h>
#include <VelUtils.h>
#include <ZoneService.h>

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <memory>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>

namespace orvana::cli {
namespace {

using Json = nlohmann::ordered_json;

int currentLocalYear(const DateCore::IClock& clock) {
  int y = 0, m = 0, d = 0;
  DateCore::DecodeDate(clock.Now(), y, m, d);
  return y;
}

// ---- time zones by name (--tz) ----------------------------------------------------

/// The JSON key time_zone: the name given with --tz, or null.
Json zoneJson(const ZonePtr& zone) { return zone ? Json(zone->Name()) : Json(nullptr); }

// ---- seasons ---------------------------------------------------------------------

// The years whose dates the calendar can compute: before 15 October 1582 the
// library has no meaningful result, after 3000 no season days.
constexpr int kFirstYear = 1583;
constexpr int kLastYear = 3000;


struct SeasonsArgs {
  std::string Year;
  std::optional<std::string> Tz;
  bool Json = false;
  bool Precise = false;
};

/// --precise: the season's instant from the converged search on the sun's VSOP87
/// place, as universal time (Delta T applied); it is then in local time as the plain
/// instant is. Season is TimeFunc's number (0 the December solstice).
TDateTime preciseSeasonInstant(int year, int season) {
  return Precise::PreciseSeasonUT(year, static_cast<Precise::TSeason>((season + 3) % 4));
}

int runSeasons(const SeasonsArgs& a, std::ostream& out, const DateCore::IClock& clock) {
  int year = currentLocalYear(clock);
  if (!a.Year.empty()) {
    auto y = parseInteger(a.Year);
    if (!y) throw UsageError{"--year: not a whole number: " + quotedArg(a.Year)};
    year = *y;
  }
  // Before the Gregorian calendar there are no dates to give the events in; after
  // 3000 the astronomy itself refuses (exit 1).
  if (year < kFirstYear)
    throw UsageError{"--year: " + std::to_string(year) + " is outside the years " + std::to_string(kFirstYear) +
                     " .. " + std::to_string(kLastYear)};
  const ZonePtr named = requireZone(a.Tz, false);
  // Each instant in local time with the offset in force at that instant (a June
  // solstice in summer time, a December one in winter time).
  const ZonePtr zone = named ? named : Zones::MachineZone();
  // The instants raise E_OutOfAlgorithRange after 3000; the caller reports it.
  auto local = [&](int season) {
    const TDateTime ut =
        a.Precise ? preciseSeasonInstant(year, season) : TimeFunc::SeasonInstant(year, season);
    return Zones::UtToLocal(*zone, ut);
  };
  const TDateTime december = local(TimeFunc::kDecemberSolstice);
  const TDateTime march = local(TimeFunc::kMarchEquinox);
  const TDateTime june = local(TimeFunc::kJuneSolstice);
  const TDateTime september = local(TimeFunc::kSeptemberEquinox);
  if (a.Json) {
    Json j;
    j["year"] = year;
    j["time_zone"] = zoneJson(named);
    j["december_solstice"] = december;
    j["march_equinox"] = march;
    j["june_solstice"] = june;
    j["september_equinox"] = september;
    if (a.Precise) j["precise"] = true;
    out << j.dump(2, ' ', false, Json::error_handler_t::replace) << '\n';
  } else {
    out << "Equinoxes and solstices of " << year << " (local time"
        << (named ? ", " + named->Name() : "") << (a.Precise ? ", Delta T applied" : "") << ")\n"
        << "  March equinox      " << formatDateTime(march) << '\n'
        << "  June solstice      " << formatDateTime(june) << '\n'
        << "  September equinox  " << formatDateTime(september) << '\n'
        << "  December solstice  " << formatDateTime(december) << '\n';
  }
  return kExitOk;
}


// ---- shared by day and month ----------------------------------------------------

/// The calendar as the window sets it up, on the given clock; with a state, the
/// holiday option and the state are set next.
void setUpCalendar(VelCal::TVelCalendarModel& cal, const StateChoice& state) {
  VelCal::ApplyProgramCalendarSettings(cal);
  if (state.On) {
    cal.SetCalendarOptions(cal.CalendarOptions() + VelCal::coCalcHolidays);
    cal.SetGermanState(state.State);
  }
}

Json intArray(const std::vector<int>& v) {
  Json a = Json::array();
  for (int x : v) a.push_back(x);
  return a;
}

std::string joinDays(const std::vector<int>& v) {
  std::string s;
  for (int x : v) s += (s.empty() ? "" : ", ") + std::to_string(x);
  return s.empty() ? "-" : s;
}

/// The text lines of the exact phase times, one per phase of the month.
std::string phaseTimesText(const std::vector<VelCal::TLocalPhase>& phases) {
  std::string s;
  for (const VelCal::TLocalPhase& p : phases) {
    char line[96];
    std::snprintf(line, sizeof line, "  %-14s %s\n", PhaseKindText(p.Kind),
                  IsoLocalTime(p.At.Local(), p.At.OffsetHours).c_str());
    s += line;
  }
  return s.empty() ? "  -\n" : s;
}

// ---- day --------------------------------------------------------------------------

struct DayArgs {
  std::string Date, Time, Lat, Lon, Offset, State;
  std::optional<std::string> Tz;
  bool Json = false;
  bool Precise = false;
};

/// What `day` computes, its arguments resolved: the date and clock time, the place,
/// the offset or zone, the mode, the holidays.
struct DayRequest {
  int Year = 0, Month = 0, Day = 0;
  int Hour = 0, Minute = 0, Second = 0;
  Place Where;
  double OffsetHours = 0;
  ZonePtr Zone;
  bool Precise = false;
  StateChoice State;
};

DayRequest resolveDay(const DayArgs& a, const DateCore::IClock& clock) {
  DayRequest q;
  ZonePtr zone = requireZone(a.Tz, !a.Offset.empty());
  // A place given without --offset or --tz is seen in the machine's zone, as the
  // date and time read from the machine's clock are (and as seasons does).
  if (!zone && a.Offset.empty() && !a.Lat.empty()) zone = Zones::MachineZone();
  // "Now" is read once; the date and the time default to it (with --tz, as the
  // zone's clocks show it).
  TDateTime now = clock.Now();
  if (zone && (a.Date.empty() || a.Time.empty()))
    now = clockReadingIn(*zone, *Zones::MachineZone(), now);
  int year = 0, month = 0, day = 0;
  DateCore::DecodeDate(now, year, month, day);
  const Location::TClockTime nowTime = Location::TimeOfDay(now);
  int hour = nowTime.Hour, minute = nowTime.Minute, second = nowTime.Second;

  if (!a.Date.empty()) {
    auto d = parseDate(a.Date);
    if (!d) throw UsageError{"--date: not a date YYYY-MM-DD that exists: " + quotedArg(a.Date)};
    year = d->Year, month = d->Month, day = d->Day;
  }
  if (year < kFirstYear || year > kLastYear)
    throw UsageError{"--date: " + std::to_string(year) + " is outside the years " +
                     std::to_string(kFirstYear) + " .. " + std::to_string(kLastYear)};
  if (!a.Time.empty()) {
    auto t = parseTime(a.Time);
    if (!t) throw UsageError{"--time: not a time HH:MM or HH:MM:SS: " + quotedArg(a.Time)};
    hour = t->Hour, minute = t->Minute, second = t->Second;
  }
  q.State = requireState(a.State);

  std::optional<double> zoneOffset;
  if (zone) {
    // The date and time are the zone's clock; its offset at that instant applies. A
    // reading the zone skips moves to the instant after the gap.
    const TDateTime local = clockReadingIn(
        *zone, *zone,
        DateCore::EncodeDate(year, month, day) + DateCore::EncodeTime(hour, minute, second, 0));
    zoneOffset = Zones::OffsetHoursAt(*zone, Zones::LocalToUt(*zone, local));
    DateCore::DecodeDate(local, year, month, day);
    const Location::TClockTime t = Location::TimeOfDay(local);
    hour = t.Hour, minute = t.Minute, second = t.Second;
  }
  const PlaceAndOffset where = requirePlaceAndOffset(
      a.Lat, a.Lon, a.Offset, zoneOffset,
      DateCore::EncodeDate(year, month, day) + DateCore::EncodeTime(hour, minute, second, 0));
  if (where.SystemZone) zone = where.SystemZone;
  q.Year = year, q.Month = month, q.Day = day;
  q.Hour = hour, q.Minute = minute, q.Second = second;
  q.Where = where.Where;
  q.OffsetHours = where.OffsetHours;
  q.Zone = zone;
  q.Precise = a.Precise || where.PreciseTimes;
  return q;
}

Report::TDayReport reportDay(const DayRequest& q) {
  const TDateTime selected = DateCore::EncodeDate(q.Year, q.Month, q.Day) +
                             DateCore::EncodeTime(q.Hour, q.Minute, q.Second, 0);
  Report::TDayReporter reporter(
      {q.Where.CalendarLatitude, q.Where.CalendarLongitude, q.State.On, q.State.State, q.Precise});
  if (q.Zone) reporter.SetLocalTimeRule(localTimeRule(q.Zone, q.OffsetHours));
  // The day's sky details, in both modes.
  Report::TReportOptions options;
  options.SkyDetails = true;
  return reporter.Report(selected, q.OffsetHours, options);
}

void writeDay(const DayRequest& q, const Report::TDayReport& r, bool json, std::ostream& out) {
  char dateText[16], timeText[16];
  std::snprintf(dateText, sizeof dateText, "%04d-%02d-%02d", q.Year, q.Month, q.Day);
  std::snprintf(timeText, sizeof timeText, "%02d:%02d:%02d", q.Hour, q.Minute, q.Second);
  TDayOutput o(r);
  o.DateText = dateText;
  o.TimeText = timeText;
  o.LatitudeNorth = q.Where.LatitudeNorth;
  o.LongitudeEast = q.Where.LongitudeEast;
  o.OffsetHours = q.OffsetHours;
  if (q.Zone) o.TimeZone = q.Zone->Name();
  o.Holidays = q.State.On;
  out << (json ? DayJson(o) : DayText(o));
}

int runDay(const DayArgs& a, std::ostream& out, const DateCore::IClock& clock) {
  const DayRequest q = resolveDay(a, clock);
  writeDay(q, reportDay(q), a.Json, out);
  return kExitOk;
}

// ---- month ------------------------------------------------------------------------

struct MonthArgs {
  std::string Year, Month, State, Offset;
  std::optional<std::string> Tz;
  bool Json = false;
  bool Precise = false;
};

int runMonth(const MonthArgs& a, std::ostream& out) {
  auto y = parseInteger(a.Year);
  if (!y) throw UsageError{"--year: not a whole number: " + quotedArg(a.Year)};
  if (*y < kFirstYear || *y > kLastYear)
    throw UsageError{"--year: " + quotedArg(a.Year) + " is outside " + std::to_string(kFirstYear) + " .. " +
                     std::to_string(kLastYear)};
  auto m = parseInteger(a.Month);
  if (!m || *m < 1 || *m > 12) throw UsageError{"--month: not a month 1 .. 12: " + quotedArg(a.Month)};
  const StateChoice state = requireState(a.State);
  // The month scan's days do not depend on a zone; the true phases' local days do:
  // --tz, --offset, or else the machine's zone.
  ZonePtr zone = requireZone(a.Tz, !a.Offset.empty());
  if (!zone && a.Offset.empty()) zone = Zones::MachineZone();

  // The calendar on the 1st of the month, so its season days are those of the year.
  const DateCore::FixedClock calendarClock(DateCore::EncodeDate(*y, *m, 1) + 0.5);
  VelCal::TVelCalendarModel cal(calendarClock);
  setUpCalendar(cal, state);

  const Phase::DayMarks noMarks{};
  const Phase::MonthScanResult scan = Phase::MonthScan(*y, *m, 1, noMarks, true);
  const int days = VelUtils::DaysInMonth(*y, *m);
  // The true phases placed in local days by --offset or the zone (the month scan uses neither).
  const double offsetHours = a.Offset.empty() ? 0.0 : requireDecimal("--offset", a.Offset, -14, 14);
  const std::vector<VelCal::TLocalPhase> phases =
      VelCal::LocalMonthPhases(*y, *m, localTimeRule(zone, offsetHours));
  std::vector<int> quarterDays[4] = {scan.newMoon.days, scan.firstQuarter.days, scan.fullMoon.days,
                                     scan.lastQuarter.days};
  if (a.Precise)
    for (int k = 0; k < 4; ++k) quarterDays[k] = PhaseDays(phases, Precise::TPhaseKind(k));

  struct DayRow {
    int Day, Phase, Holiday;
    bool Fish;
    std::string Name;
  };
  std::vector<DayRow> rows;
  for (int d = 1; d <= days; ++d) {
    DayRow r{d, Phase::ScaledPhase(Phase::TPhaseDate{std::uint16_t(d), std::uint16_t(*m), std::uint16_t(*y)}), 0,
             scan.marks[d], {}};
    if (state.On) {
      r.Holiday = cal.HolidayCodeOf(state.State, DateCore::EncodeDate(*y, *m, d));
      r.Name = std::string(VelCal::HolidayNameOf(r.Holiday));
    }
    rows.push_back(std::move(r));
  }

  if (a.Json) {
    Json j;
    j["year"] = *y;
    j["month"] = *m;
    j["time_zone"] = zoneJson(zone);
    j["new_moon"] = intArray(quarterDays[0]);
    j["first_quarter"] = intArray(quarterDays[1]);
    j["full_moon"] = intArray(quarterDays[2]);
    j["last_quarter"] = intArray(quarterDays[3]);
    Json arr = Json::array();
    for (const DayRow& r : rows) {
      Json d;
      d["day"] = r.Day;
      d["scaled_phase"] = r.Phase;
      d["fish"] = r.Fish;
      d["holiday_code"] = r.Holiday;
      d["holiday_name"] = r.Name;
      arr.push_back(d);
    }
    j["days"] = arr;
    j["precise"] = a.Precise;
    j["offset_hours"] = zone ? Json(nullptr) : Json(offsetHours);  // a zone has one per instant
    j["phases"] = PhasesJson(phases);
    out << j.dump(2, ' ', false, Json::error_handler_t::replace) << '\n';
    return kExitOk;
  }
  char head[32];
  std::snprintf(head, sizeof head, "%04d-%02d", *y, *m);
  out << "Month          " << head << '\n'
      << "New Moon:      " << joinDays(quarterDays[0]) << '\n'
      << "First Quarter: " << joinDays(quarterDays[1]) << '\n'
      << "Full Moon:     " << joinDays(quarterDays[2]) << '\n'
      << "Last Quarter:  " << joinDays(quarterDays[3]) << '\n'
      << "Phase times:\n" << phaseTimesText(phases)
      << '\n'
      << "Day  Phase  Fish" << (state.On ? "  Holiday" : "") << '\n';
  for (const DayRow& r : rows) {
    char line[64];
    std::snprintf(line, sizeof line, "%3d  %5d  %-4s", r.Day, r.Phase, r.Fish ? "yes" : "");
    out << line;
    if (state.On && r.Holiday != 0) out << "  " << r.Name;
    out << '\n';
  }
  return kExitOk;
}

/// The option of the chosen verb given with an empty value ("--year ''"), or "".
/// An empty value would otherwise read as the option not given, its default.
std::string firstEmptyValue(const CLI::App& App) {
  for (const CLI::App* sub : App.get_subcommands())
    for (const CLI::Option* opt : sub->get_options())
      if (opt->get_expected_min() > 0)
        for (const std::string& value : opt->results())
          if (value.empty()) return opt->get_name();
  return {};
}

/// The day's sky keys from the day-field table, each with its unit and definition.
std::string skyDetailsHelp() {
  std::string s =
      "The day's sky details, in both modes always from the converged search (JSON key [unit]:\n"
      "definition; the text output has a line for each). Altitudes and azimuths are of the\n"
      "body's centre seen from the place, without refraction. Solunar periods and ratings are\n"
      "fishing and hunting tradition, not science. \"Supermoon\" is an informal word; here it\n"
      "means a full moon nearer than 360000 km (centre to centre).\n";
  for (const TDayField* f : FieldsOf(TDayOutputKind::DayJson)) {
    if (!NeedsSkyDetails(*f)) continue;
    s += "  " + std::string(f->Key);
    if (!f->Unit.empty()) s += " [" + std::string(f->Unit) + "]";
    s += ": " + std::string(f->Definition) + "\n";
  }
  return s;
}

int runVerbs(int argc, const char* const* argv, std::ostream& Out, std::ostream& Err,
             const DateCore::IClock& Clock) {
  CLI::App app{"Moon and sun figures of Orvana: phase, distance, rise, transit and set.",
               "orvana-almanac"};
  app.set_version_flag("--version", std::string("orvana-almanac ") + ORVANA_VERSION);
  app.require_subcommand(1);

  // Only the verb named first gets its options built: the whole option table is a
  // good part of what a one-day call computes. When any later word names a verb too,
  // or the first is no verb (--help, a misspelt verb), all are built, so that the help
  // and every error read the same.
  static constexpr std::string_view kVerbs[] = {"seasons", "day",    "month",
                                                "range",   "events", "places"};
  const auto isVerb = [](std::string_view word) {
    return std::find(std::begin(kVerbs), std::end(kVerbs), word) != std::end(kVerbs);
  };
  bool oneVerb = argc > 1 && isVerb(argv[1]);
  for (int i = 2; i < argc && oneVerb; ++i) oneVerb = !isVerb(argv[i]);
  const auto wanted = [&](std::string_view verb) { return !oneVerb || verb == argv[1]; };

  SeasonsArgs seasons;
  CLI::App* cmdSeasons = nullptr;
  if (wanted("seasons")) {
    cmdSeasons = app.add_subcommand(
        "seasons",
        "The year's equinoxes and solstices, in local time (the machine's zone or --tz).\n"
        "Example: orvana-almanac seasons --year 2000 --json");
    cmdSeasons->add_option("--year", seasons.Year, "Year, 1583 .. 3000 (default: this year)");
    cmdSeasons->add_option(
        "--tz", seasons.Tz,
        "Time zone by name, e.g. Europe/Stockholm (default: the machine's zone); each\n"
        "instant in local time with the zone's offset at that instant");
    cmdSeasons->add_flag("--json", seasons.Json, "Print one JSON object");
    cmdSeasons->add_flag("--precise", seasons.Precise,
                         "The instants from the sun's VSOP87 place (converged), in universal time\n"
                         "with Delta T");
  }

  DayArgs day;
  CLI::App* cmdDay = nullptr;
  if (wanted("day")) {
    cmdDay = app.add_subcommand(
        "day",
        "The figures the window shows for one date and place.\n"
        "Example: orvana-almanac day --date 2000-01-14 --lat 59.33 --lon 18.07 --offset 1 --json\n"
        "JSON also holds precise, moon_all_day and sun_all_day (\"up\", \"down\" or null), iso\n"
        "(the six events as ISO 8601 local times), phases (the month's true phases: kind,\n"
        "time, iso) and true_scaled_phase.\n"
        "Example: orvana-almanac day --precise --date 2024-01-15 --lat -33.87 --lon 151.21 "
        "--offset 11");
    cmdDay->footer(skyDetailsHelp());
    cmdDay->add_option("--date", day.Date,
                       "Date YYYY-MM-DD, 1583-01-01 .. 3000-12-31 (default: today)");
    cmdDay->add_option("--time", day.Time, "Clock time HH:MM or HH:MM:SS (default: now)");
    cmdDay->add_option(
        "--lat", day.Lat,
        "Latitude, degrees north (south negative). Without --lat and --lon the place,\n"
        "the offset and the window's two options come from ./ovpref.ini: \"Precise\n"
        "times\" as --precise, \"System time zone\" as the machine's zone");
    cmdDay->add_option("--lon", day.Lon, "Longitude, degrees EAST (west negative)");
    cmdDay->add_option(
        "--offset", day.Offset,
        "Time offset, hours east of Greenwich, -14 .. 14 (default with --lat/--lon: the\n"
        "machine's zone, as --tz names it; else ovpref.ini's)");
    cmdDay->add_option("--tz", day.Tz,
                       "Time zone by name, e.g. Europe/Stockholm: date and time on its clock, its\n"
                       "offset then (summer time included); excludes --offset");
    cmdDay->add_option("--state", day.State, "German state for holidays, e.g. Bayern");
    cmdDay->add_flag("--json", day.Json, "Print one JSON object");
    cmdDay->add_flag("--precise", day.Precise,
                     "The converged almanac: the events of the local day (null and \"-\" when\n"
                     "there is none), the moon at the selected time, the true phases");
  }

  MonthArgs month;
  CLI::App* cmdMonth = nullptr;
  if (wanted("month")) {
    cmdMonth = app.add_subcommand(
        "month",
        "The month scan: quarter days, fish days and holidays of every day.\n"
        "Example: orvana-almanac month --year 2000 --month 1 --state Bayern --json\n"
        "JSON also holds precise, offset_hours and phases (the true phases in local days).\n"
        "Example: orvana-almanac month --year 2024 --month 1 --offset 11 --precise");
    cmdMonth->add_option("--year", month.Year, "Year, 1583 .. 3000")->required();
    cmdMonth->add_option("--month", month.Month, "Month, 1 .. 12")->required();
    cmdMonth->add_option("--tz", month.Tz,
                         "Time zone by name, e.g. Europe/Stockholm (checked, echoed as time_zone)");
    cmdMonth->add_option("--state", month.State, "German state for holidays, e.g. Bayern");
    cmdMonth->add_flag("--json", month.Json, "Print one JSON object");
    cmdMonth->add_option("--offset", month.Offset,
                         "Time offset, hours east of Greenwich, -14 .. 14, for the local days of\n"
                         "the true phases (default: the machine's zone)");
    cmdMonth->add_flag("--precise", month.Precise,
                       "Quarter days from the true phases in local days");
  }

  RangeArgs range;
  CLI::App* cmdRange = wanted("range") ? addRangeVerb(app, range) : nullptr;

  EventsArgs events;
  CLI::App* cmdEvents = wanted("events") ? addEventsVerb(app, events) : nullptr;

  PlacesArgs places;
  CLI::App* cmdPlaces = wanted("places") ? addPlacesVerb(app, places) : nullptr;
  // --place NAME on the verbs with a place or a zone (Places.h).
  std::optional<std::string> dayPlace, monthPlace, seasonsPlace, rangePlace, eventsPlace;
  if (cmdDay) addPlaceOption(*cmdDay, dayPlace, true);
  if (cmdMonth) addPlaceOption(*cmdMonth, monthPlace, false);
  if (cmdSeasons) addPlaceOption(*cmdSeasons, seasonsPlace, false);
  if (cmdRange) addPlaceOption(*cmdRange, rangePlace, true);
  if (cmdEvents) addPlaceOption(*cmdEvents, eventsPlace, true);
  const auto parsed = [](const CLI::App* verb) { return verb && verb->parsed(); };

  // Name an unknown verb rather than only asking for one.
  if (argc > 1 && argv[1][0] != '-' && !isVerb(argv[1])) {
    Err << "orvana-almanac: unknown verb " << quotedArg(argv[1]) << " (try --help)\n";
    return kExitUsage;
  }

  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    Out << app.help();
    return kExitOk;
  } catch (const CLI::CallForVersion&) {
    Out << "orvana-almanac " << ORVANA_VERSION << '\n';
    return kExitOk;
  } catch (const CLI::ParseError& e) {
    Err << "orvana-almanac: " << printable(e.what()) << '\n';
    return kExitUsage;
  }
  if (const std::string empty = firstEmptyValue(app); !empty.empty()) {
    Err << "orvana-almanac: " << empty << ": an empty value is no value\n";
    return kExitUsage;
  }

  // Each verb writes to a buffer first, so a failure leaves nothing on the output;
  // range and events check every argument (and events computes its events) before
  // their first line and write straight to the output as they format (a year of
  // days is megabytes).
  std::ostringstream buffer;
  try {
    int rc = kExitOk;
    applyPlaceOption(dayPlace, &day.Lat, &day.Lon, day.Tz, !day.Offset.empty());
    applyPlaceOption(monthPlace, nullptr, nullptr, month.Tz, !month.Offset.empty());
    applyPlaceOption(seasonsPlace, nullptr, nullptr, seasons.Tz, false);
    applyPlaceOption(rangePlace, &range.Lat, &range.Lon, range.Tz, !range.Offset.empty());
    applyPlaceOption(eventsPlace, &events.Lat, &events.Lon, events.Tz, !events.Offset.empty());
    if (parsed(cmdSeasons)) rc = runSeasons(seasons, buffer, Clock);
    if (parsed(cmdDay)) rc = runDay(day, buffer, Clock);
    if (parsed(cmdMonth)) rc = runMonth(month, buffer);
    if (parsed(cmdRange)) runRange(range, Out);
    if (parsed(cmdEvents)) runEvents(events, Clock.Now(), Out);
    if (parsed(cmdPlaces)) runPlaces(places, buffer);
    Out << buffer.view();
    return rc;
  } catch (const UsageError& e) {
    Err << "orvana-almanac: " << e.Message << '\n';
    return kExitUsage;
  } catch (const OutputError& e) {
    Err << "orvana-almanac: " << e.Message << '\n';
    return kExitOutputLost;
  } catch (const IcalUnavailable& e) {
    Err << "orvana-almanac: " << e.what() << '\n';
    return kExitOutputLost;
  } catch (const E_OutOfAlgorithRange& e) {
    Err << e.what() << '\n';
    return kExitOutOfRange;
  } catch (const NoPlaceData& e) {
    Err << "orvana-almanac: " << e.Message << '\n';
    return kExitNoPlaceData;
  }
}

}  // namespace

int runAlmanac(int argc, const char* const* argv, std::ostream& Out, std::ostream& Err,
               const DateCore::IClock& Clock) {
  // The version alone is answered before the verbs' options are built (that is most
  // of what such a call would cost after the process start); the same line.
  int rc = kExitOk;
  if (argc == 2 && std::string_view(argv[1]) == "--version")
    Out << "orvana-almanac " << ORVANA_VERSION << '\n';
  else
    rc = runVerbs(argc, argv, Out, Err, Clock);
  // Output that could not be written (a full disk, a closed stream) is a failure,
  // not a success with nothing to show.
  errno = 0;
  Out.flush();
  if (!Out) {
    const int error = errno;
    Err << "orvana-almanac: the output could not be written"
        << (error != 0 ? std::string(": ") + std::strerror(error) : std::string()) << '\n';
    return kExitOutputLost;
  }
  return rc;
}

}  // namespace orvana::cli
