#include "Range.h"

#include "CliArgs.h"
#include "CliParse.h"
#include "CliText.h"
#include "Events.h"
#include "OutputSink.h"
#include "PreciseKeys.h"
#include "RangeTable.h"

#include <DateCore.h>

#include <CLI/CLI.hpp>

#include <cmath>
#include <ctime>
#include <memory>
#include <ostream>

namespace orvana::cli {
namespace {

// A year of days with room for leap days, ten times: the longest span one run makes.
constexpr int kMaxRangeDays = 3660;

// What --kind asks the iCalendar file to hold.
struct RangeKinds {
  bool Given = false;
  bool Phases = true, Fish = true, Holidays = true, Eclipses = false, Apsides = false;
};

RangeKinds requireRangeKinds(const std::string& text) {
  RangeKinds k;
  if (text.empty()) return k;
  k = {true, false, false, false, false, false};
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = text.find(',', start);
    const std::string word =
        text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    if (word == "phases")
      k.Phases = true;
    else if (word == "fish")
      k.Fish = true;
    else if (word == "holidays")
      k.Holidays = true;
    else if (word == "eclipses")
      k.Eclipses = true;
    else if (word == "apsides")
      k.Apsides = true;
    else if (word.empty())
      throw UsageError{"--kind: an empty word in " + quotedArg(text)};
    else
      throw UsageError{"--kind: not one of phases, fish, holidays, eclipses, apsides: " +
                       quotedArg(word)};
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return k;
}

// The true phase whose local date is the row's day, if any.
std::optional<PhaseEvent> phaseOfDay(const Report::TDayReport& r) {
  const TDateTime day = DateCore::EncodeDate(r.Year, r.Month, r.Day);
  for (const VelCal::TLocalPhase& p : r.Phases)
    if (std::floor(p.At.Local()) == day)
      return PhaseEvent{PhaseKindKey(p.Kind), p.At.Local(), p.At.UT, p.At.OffsetHours};
  return std::nullopt;
}

}  // namespace

CLI::App* addRangeVerb(CLI::App& app, RangeArgs& a) {
  auto* cmd = app.add_subcommand(
      "range",
      "One row per day from --from to --to (each day as `day` shows it at 12:00:00),\n"
      "as a text table, CSV, JSON or an iCalendar file.\n"
      "Examples:\n"
      "  orvana-almanac range --from 2026-01-01 --to 2026-01-07 --lat 59.33 --lon 18.07 --offset "
      "1\n"
      "  orvana-almanac range --from 2024-02-01 --to 2024-02-29 --lat 52.52 --lon 13.40 --offset 1 "
      "--format csv\n"
      "  orvana-almanac range --from 2026-01-01 --to 2026-12-31 --lat 48.14 --lon 11.58 --offset 1 "
      "--format json\n"
      "  orvana-almanac range --from 2026-01-01 --to 2026-12-31 --lat 48.14 --lon 11.58 --offset 1 "
      "--state Bayern "
      "--format ics --output moon-2026.ics");
  cmd->add_option("--from", a.From, "First date YYYY-MM-DD, 1583-01-01 .. 3000-12-31")->required();
  cmd->add_option("--to", a.To, "Last date YYYY-MM-DD, not before --from; at most 3660 days")
      ->required();
  cmd->add_option("--lat", a.Lat, "Latitude, degrees north (south negative)");
  cmd->add_option("--lon", a.Lon, "Longitude, degrees EAST (west negative)");
  cmd->add_option("--offset", a.Offset,
                  "Time offset, hours east of Greenwich, -14 .. 14 (default with --lat/--lon: the\n"
                  "machine's zone; else ovpref.ini's)");
  cmd->add_option("--tz", a.Tz,
                  "Time zone by name, e.g. Europe/Stockholm: each day in the zone's offset at its\n"
                  "12:00:00 (summer time included); excludes --offset");
  cmd->add_option("--state", a.State, "German state for holidays, e.g. Bayern");
  cmd->add_option("--format", a.Format, "text (default), csv, json or ics");
  cmd->add_option("--kind", a.Kind,
                  "With --format ics: a comma list of phases, fish, holidays, eclipses, apsides\n"
                  "(default: phases, fish days and, with --state, holidays); without fish no\n"
                  "place is needed");
  cmd->add_flag("--precise", a.Precise,
                "The converged almanac, as for day --precise; phases in ics as timed events (UTC)");
  cmd->add_flag("--details", a.Details,
                "The day's sky details in every row, always from the converged search (see\n"
                "day): JSON rows carry day's keys; CSV appends astronomical_dawn ..\n"
                "solunar_rating; the text table the twilights and the day length. Not with ics");
  cmd->add_option(
      "--output", a.Output,
      "Write to this file (through a temporary file and a rename) instead of the output; "
      "only a regular file is replaced");
  return cmd;
}

void runRange(const RangeArgs& a, std::ostream& out) {
  ZonePtr zone = requireZone(a.Tz, !a.Offset.empty());
  // A place given without --offset or --tz: each day in the machine's zone, as day has it.
  if (!zone && a.Offset.empty() && !a.Lat.empty()) zone = Zones::MachineZone();
  const CalendarDate from = requireSpanDate("--from", a.From);
  const CalendarDate to = requireSpanDate("--to", a.To);
  const TDateTime first = DateCore::EncodeDate(from.Year, from.Month, from.Day);
  const TDateTime last = DateCore::EncodeDate(to.Year, to.Month, to.Day);
  if (last < first)
    throw UsageError{"--to: " + quotedArg(a.To) + " is before --from " + quotedArg(a.From)};
  const long long days = static_cast<long long>(last - first) + 1;
  if (days > kMaxRangeDays)
    throw UsageError{"--from .. --to: " + std::to_string(days) + " days, more than the " +
                     std::to_string(kMaxRangeDays) + " one run makes"};
  const OutputFormat format = requireOutputFormat(a.Format);
  if (a.Details && format == OutputFormat::Ics)
    throw UsageError{"--details: not with --format ics (the sky details have no calendar events)"};
  const RangeKinds kinds = requireRangeKinds(a.Kind);
  if (kinds.Given && format != OutputFormat::Ics)
    throw UsageError{"--kind: only with --format ics (the other forms hold every day)"};
  const StateChoice state = requireState(a.State);
  if (a.Output && a.Output->empty()) throw UsageError{"--output: the file name is empty"};
  // Phases, holidays, eclipses and apsides need no place: without --lat and --lon
  // (and without fish days) the days are computed at 0 N 0 E, the settings file unread.
  const bool placeFree = kinds.Given && !kinds.Fish && a.Lat.empty() && a.Lon.empty();
  // With a zone each day has its own offset; the settings file's is not used.
  const PlaceAndOffset where =
      placeFree ? requirePlaceAndOffset("0", "0", a.Offset,
                                        zone ? std::optional<double>(0.0) : std::nullopt)
                : requirePlaceAndOffset(a.Lat, a.Lon, a.Offset,
                                        zone ? std::optional<double>(0.0) : std::nullopt);
  // The settings file's "System time zone" and "Precise times", as the window has them.
  if (where.SystemZone) zone = where.SystemZone;
  const bool precise = a.Precise || where.PreciseTimes;

  RangeTable table;
  table.From = from;
  table.To = to;
  table.Where = where.Where;
  table.OffsetHours = where.OffsetHours;
  table.State = state;
  table.Precise = precise;
  table.Details = a.Details;
  if (zone) table.TimeZone = zone->Name();
  table.IcsPhases = kinds.Phases;
  table.IcsFish = kinds.Fish;
  table.IcsHolidays = kinds.Holidays;
  if (kinds.Eclipses || kinds.Apsides) {
    // The local days of the span in universal time (with a zone, its clock's midnights).
    const TDateTime fromUT = zone ? Zones::LocalToUt(*zone, first) : first - where.OffsetHours / 24;
    const TDateTime toUT =
        zone ? Zones::LocalToUt(*zone, last + 1) : last + 1 - where.OffsetHours / 24;
    std::optional<double> lat, lon;
    if (!placeFree) {
      lat = where.Where.LatitudeNorth;
      lon = where.Where.LongitudeEast;
    }
    table.Sky = SkyCalendarEvents(kinds.Eclipses, kinds.Apsides, fromUT, toUT, lat, lon, zone,
                                  where.OffsetHours);
  }

  // The text is written as the days are computed, a chunk at a time to the output or
  // (--output) to the temporary file. Every argument is checked above and the file's
  // path by OutputSink, so nothing after this point refuses the request.
  RangeForm form = RangeForm::Ics;
  switch (format) {
    case OutputFormat::Text: form = RangeForm::Text; break;
    case OutputFormat::Csv: form = a.Details ? RangeForm::CsvDetails : RangeForm::Csv; break;
    case OutputFormat::Json: form = RangeForm::Json; break;
    case OutputFormat::Ics: form = RangeForm::Ics; break;
  }
  const std::unique_ptr<RangeWriter> writer =
      MakeRangeWriter(form, static_cast<long long>(std::time(nullptr)));
  OutputSink sink(out, a.Output);
  std::string& text = sink.Text();
  writer->Begin(table, text);

  // Each day as `day --date D --time 12:00:00` computes it, on one calendar: the
  // neighbouring days share its memos.
  constexpr TDateTime kNoon = 0.5;
  // A row shows no true scaled phase: the window's mode need not place the moon at noon.
  Report::TReportOptions rowOptions;
  rowOptions.MoonAtInstant = false;
  rowOptions.SkyDetails = a.Details;
  rowOptions.MoonAge = false;  // no range output shows the moon's age
  Report::TDayReporter reporter({where.Where.CalendarLatitude, where.Where.CalendarLongitude,
                                 state.On, state.State, precise});
  if (zone) reporter.SetLocalTimeRule(localTimeRule(zone, 0));
  for (TDateTime d = first; d <= last; d += 1) {
    RangeRow row;
    TDateTime selected = d + kNoon;
    double offsetHours = where.OffsetHours;
    if (zone) {
      // As day --tz reads a date and time: the zone's clock, its offset then.
      const TDateTime local = clockReadingIn(*zone, *zone, selected);
      offsetHours = Zones::OffsetHoursAt(*zone, Zones::LocalToUt(*zone, local));
      int y = 0, m = 0, dd = 0;
      DateCore::DecodeDate(local, y, m, dd);
      const Location::TClockTime t = Location::TimeOfDay(local);
      selected =
          DateCore::EncodeDate(y, m, dd) + DateCore::EncodeTime(t.Hour, t.Minute, t.Second, 0);
    }
    row.Day = reporter.Report(selected, offsetHours, rowOptions);
    row.Fish = row.Day.Scan.marks[std::size_t(row.Day.Day)];
    row.Event = phaseOfDay(row.Day);
    writer->Row(table, row, text);
    sink.Pass();
  }
  writer->End(table, text);
  sink.Finish();
}

}  // namespace orvana::cli
