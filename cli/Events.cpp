#include "Events.h"

#include "CliArgs.h"
#include "CliFormat.h"
#include "CliParse.h"
#include "CliText.h"
#include "IcsWriter.h"
#include "OutputSink.h"
#include "PreciseKeys.h"

#include <DateCore.h>
#include <Eclipses.h>
#include <LunarApsis.h>
#include <MoonPhases.h>
#include <SkyDetails.h>
#include <SolarVsop.h>
#include <ZoneService.h>

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <functional>
#include <memory>
#include <ostream>
#include <sstream>
#include <vector>

namespace orvana::cli {
namespace {

using Json = nlohmann::ordered_json;

/// The longest span one run covers, years.
constexpr int kMaxYears = 1000;

struct Kinds {
  bool Phases = false, Apsides = false, Seasons = false, Eclipses = false;
};

Kinds requireKinds(const std::string& text) {
  Kinds k;
  if (text.empty()) return {true, true, true, true};
  std::stringstream ss(text);
  std::string word;
  bool any = false;
  while (std::getline(ss, word, ',')) {
    if (word == "phases")
      k.Phases = true;
    else if (word == "apsides")
      k.Apsides = true;
    else if (word == "seasons")
      k.Seasons = true;
    else if (word == "eclipses")
      k.Eclipses = true;
    else if (word.empty())
      throw UsageError{"--kind: an empty word in " + quotedArg(text)};
    else
      throw UsageError{"--kind: not one of phases, apsides, seasons, eclipses: " + quotedArg(word)};
    any = true;
  }
  if (!any || text.back() == ',') throw UsageError{"--kind: an empty word in " + quotedArg(text)};
  return k;
}

// One event: its universal instant, its type key, its JSON object beyond type, time
// and iso, its text line's words, and for ICS its summary, its end and its figures.
struct Event {
  TDateTime UT = 0;
  std::string Type;
  Json Extra = Json::object();
  std::string Text;       // after the time: "full moon, 357 000 km, supermoon"
  std::string Summary;    // ICS SUMMARY
  TDateTime StartUT = 0;  // ICS DTSTART (the instant, or an eclipse's first contact)
  TDateTime EndUT = 0;    // ICS DTEND
};

struct Context {
  bool HasPlace = false;
  double Lat = 0, LonEast = 0;
  double OffsetHours = 0;
  ZonePtr Zone;
  double offsetAt(TDateTime ut) const {
    return Zone ? Zones::OffsetHoursAt(*Zone, ut) : OffsetHours;
  }
  TDateTime local(TDateTime ut) const { return ut + offsetAt(ut) / 24; }
  Json serial(TDateTime ut) const { return local(ut); }
  Json iso(TDateTime ut) const { return IsoLocalTime(local(ut), offsetAt(ut)); }
  Json optSerial(const std::optional<TDateTime>& t) const { return t ? serial(*t) : Json(nullptr); }
};

std::string fixed(double v, int decimals) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
  return buf;
}
double round4(double v) { return std::round(v * 1e4) / 1e4; }
double round1(double v) { return std::round(v * 10) / 10; }

std::string latText(double lat) { return fixed(std::fabs(lat), 1) + "° " + (lat < 0 ? "S" : "N"); }
std::string lonText(double lonEast) {
  return fixed(std::fabs(lonEast), 1) + "° " + (lonEast < 0 ? "W" : "E");
}
std::string kmText(double km) {
  // "357 000 km": thousands apart, to the kilometre.
  std::string s = std::to_string(static_cast<long long>(std::llround(km)));
  for (int i = int(s.size()) - 3; i > 0; i -= 3) s.insert(std::size_t(i), " ");
  return s + " km";
}

const char* lunarKindKey(Precise::TLunarEclipseKind k) {
  switch (k) {
    case Precise::TLunarEclipseKind::Total: return "total";
    case Precise::TLunarEclipseKind::Partial: return "partial";
    default: return "penumbral";
  }
}
const char* solarKindKey(Precise::TSolarEclipseKind k) {
  switch (k) {
    case Precise::TSolarEclipseKind::Total: return "total";
    case Precise::TSolarEclipseKind::Annular: return "annular";
    case Precise::TSolarEclipseKind::Hybrid: return "hybrid";
    default: return "partial";
  }
}

void addPhases(std::vector<Event>& out, TDateTime from, TDateTime to) {
  // MoonPhasesBetween covers at most 400 lunations a call: thirty years at a time.
  for (TDateTime a = from; a < to; a += 30 * 365.25) {
    const TDateTime b = std::min(to, a + 30 * 365.25);
    for (const Precise::TMoonPhase& p : Precise::MoonPhasesBetween(a, b)) {
      Event e;
      e.UT = e.StartUT = e.EndUT = p.UT;
      e.Type = PhaseKindKey(p.Kind);
      e.Text = PhaseKindText(p.Kind);
      e.Summary = e.Text;
      e.Summary[0] = char(std::toupper(static_cast<unsigned char>(e.Summary[0])));
      if (p.Kind == Precise::TPhaseKind::FullMoon) {
        const double km = double(Precise::MoonIlluminationAt(p.UT).DistanceKm);
        const bool super = km < double(Precise::kSupermoonDistanceKm);
        e.Extra["distance_km"] = std::round(km);
        e.Extra["supermoon"] = super;
        e.Text += ", " + kmText(km) + (super ? ", supermoon" : "");
        if (super) e.Summary += " (supermoon)";
      }
      out.push_back(std::move(e));
    }
  }
}

void addApsides(std::vector<Event>& out, TDateTime from, TDateTime to) {
  for (TDateTime a = from; a < to; a += 36000) {
    const TDateTime b = std::min(to, a + 36000);
    for (const Precise::TLunarApsis& x : Precise::LunarApsidesBetween(a, b)) {
      Event e;
      e.UT = e.StartUT = e.EndUT = x.UT;
      const bool perigee = x.Kind == Precise::TApsisKind::Perigee;
      e.Type = perigee ? "perigee" : "apogee";
      e.Extra["distance_km"] = std::round(double(x.DistanceKm));
      e.Text =
          std::string(perigee ? "perigee" : "apogee") + ", moon " + kmText(double(x.DistanceKm));
      e.Summary = std::string(perigee ? "Moon at perigee" : "Moon at apogee") + ", " +
                  kmText(double(x.DistanceKm));
      out.push_back(std::move(e));
    }
  }
}

void addSeasons(std::vector<Event>& out, TDateTime from, TDateTime to) {
  static const char* kTypes[] = {"march_equinox", "june_solstice", "september_equinox",
                                 "december_solstice"};
  static const char* kTexts[] = {"March equinox", "June solstice", "September equinox",
                                 "December solstice"};
  int y0 = 0, m = 0, d = 0;
  DateCore::DecodeDate(std::floor(from), y0, m, d);
  int y1 = 0;
  DateCore::DecodeDate(std::floor(to), y1, m, d);
  for (int y = std::max(kFirstYear, y0 - 1); y <= std::min(kLastYear, y1); ++y)
    for (int s = 0; s < 4; ++s) {
      const TDateTime ut = Precise::PreciseSeasonUT(y, static_cast<Precise::TSeason>(s));
      if (ut < from || ut >= to) continue;
      Event e;
      e.UT = e.StartUT = e.EndUT = ut;
      e.Type = kTypes[s];
      e.Text = kTexts[s];
      e.Summary = kTexts[s];
      out.push_back(std::move(e));
    }
}

void addEclipses(std::vector<Event>& out, TDateTime from, TDateTime to, const Context& c) {
  const double lonWest = c.LonEast == 0 ? 0 : -c.LonEast;
  for (const Precise::TLunarEclipse& x : Precise::LunarEclipsesBetween(from, to)) {
    Event e;
    e.UT = x.Greatest;
    e.Type = "lunar_eclipse";
    const char* kind = lunarKindKey(x.Kind);
    e.Extra["kind"] = kind;
    e.Extra["umbral_magnitude"] = round4(double(x.UmbralMagnitude));
    e.Extra["penumbral_magnitude"] = round4(double(x.PenumbralMagnitude));
    e.Extra["penumbral_minutes"] = round1(double(x.PenumbralMinutes));
    e.Extra["partial_minutes"] = round1(double(x.PartialMinutes));
    e.Extra["total_minutes"] = round1(double(x.TotalMinutes));
    e.Extra["contacts"] = {{"p1", c.optSerial(x.P1)}, {"u1", c.optSerial(x.U1)},
                           {"u2", c.optSerial(x.U2)}, {"u3", c.optSerial(x.U3)},
                           {"u4", c.optSerial(x.U4)}, {"p4", c.optSerial(x.P4)}};
    e.Text = std::string(kind) + " lunar eclipse, umbral magnitude " +
             fixed(double(x.UmbralMagnitude), 3) +
             " (fraction of the moon's diameter in the umbra)";
    e.Summary = std::string(kind) + " lunar eclipse";
    e.Summary[0] = char(std::toupper(static_cast<unsigned char>(e.Summary[0])));
    e.StartUT = x.P1 ? *x.P1 : x.Greatest;
    e.EndUT = x.P4 ? *x.P4 : x.Greatest;
    if (c.HasPlace) {
      const Precise::TLunarEclipseLocal l = Precise::LunarEclipseAt(x, c.Lat, lonWest);
      e.Extra["seen"] = l.Seen;
      e.Extra["moon_altitude_at_peak"] =
          round1(double(l.AltitudeGreatest ? *l.AltitudeGreatest : 0));
      e.Text += std::string("; ") + (l.Seen ? "seen here" : "not seen here");
      if (l.Seen) e.Summary += ", seen here";
    }
    out.push_back(std::move(e));
  }
  for (const Precise::TSolarEclipse& x : Precise::SolarEclipsesBetween(from, to)) {
    Event e;
    e.UT = x.Greatest;
    // In a calendar: from the first to the last contact on the Earth, or at the place.
    e.StartUT = x.Begin;
    e.EndUT = x.End;
    e.Type = "solar_eclipse";
    const char* kind = solarKindKey(x.Kind);
    e.Extra["kind"] = kind;
    e.Extra["gamma"] = round4(double(x.Gamma));
    e.Extra["magnitude"] = round4(double(x.Magnitude));
    const bool central = x.Latitude.has_value();
    const double lat = central ? double(*x.Latitude) : 0;
    const double lonEast = central ? -double(*x.Longitude) : 0;
    e.Extra["latitude"] = central ? Json(round4(lat)) : Json(nullptr);
    e.Extra["longitude"] = central ? Json(round4(lonEast == 0 ? 0.0 : lonEast)) : Json(nullptr);
    e.Text = std::string(kind) + " solar eclipse";
    if (central)
      e.Text += ", greatest at " + latText(lat) + " " + lonText(lonEast);
    else
      e.Text +=
          ", magnitude " + fixed(double(x.Magnitude), 3) + " (fraction of the sun's diameter)";
    e.Summary = std::string(kind) + " solar eclipse";
    e.Summary[0] = char(std::toupper(static_cast<unsigned char>(e.Summary[0])));
    if (c.HasPlace) {
      const auto l = Precise::SolarEclipseAt(x, c.Lat, lonWest);
      if (!l) {
        e.Extra["local"] = nullptr;
        e.Text += "; not seen here";
      } else {
        const char* lk = solarKindKey(l->Kind);
        e.Extra["local"] = {{"kind", lk},
                            {"begin", c.serial(l->Begin)},
                            {"total_begin", c.optSerial(l->CentralBegin)},
                            {"peak", c.serial(l->Greatest)},
                            {"total_end", c.optSerial(l->CentralEnd)},
                            {"end", c.serial(l->End)},
                            {"magnitude", round4(double(l->Magnitude))},
                            {"obscuration", round4(double(l->Obscuration))},
                            {"sun_altitude_at_peak", round1(double(l->SunAltitudeGreatest))},
                            {"seen", l->Seen}};
        if (l->Seen) {
          e.Text += std::string("; seen here: ") + lk + ", " +
                    std::to_string(static_cast<int>(std::lround(double(l->Obscuration) * 100))) +
                    " % of the sun's area covered";
          e.Summary += std::string(", ") + lk + " here";
        } else {
          e.Text += "; not seen here (the sun is down)";
        }
        // In a calendar: from first to last contact at the place.
        e.StartUT = l->Begin;
        e.EndUT = l->End;
      }
    }
    out.push_back(std::move(e));
  }
}

std::string timeText(const Context& c, TDateTime ut) {
  // "2027-08-02 10:06 UTC" (with an offset: "UTC+2", "UTC-3:30").
  const TDateTime local = c.local(ut);
  const std::string s = formatDateTime(local);  // the seconds cut, as every time the tool shows
  const double off = c.offsetAt(ut);
  std::string zone = "UTC";
  if (off != 0) {
    const int minutes = static_cast<int>(std::lround(std::fabs(off) * 60));
    zone += (off < 0 ? "-" : "+") + std::to_string(minutes / 60);
    if (minutes % 60)
      zone += ":" + (minutes % 60 < 10 ? std::string("0") : "") + std::to_string(minutes % 60);
  }
  return s.substr(0, 16) + " " + zone;
}

CalendarEvent calendarEntry(const Event& e, const Context& c) {
  CalendarEvent out;
  // Stable: the instant to the minute in UT and the type name the event; the same
  // span exported again gives the same UIDs.
  std::string uid;
  for (char ch : formatDateTime(e.UT))
    if (std::isdigit(static_cast<unsigned char>(ch))) uid += ch;
  uid = uid.substr(0, 12) + "-" + e.Type + "@orvana-almanac";
  for (char& ch : uid)
    if (ch == '_') ch = '-';
  out.Uid = uid;
  out.StartUT = e.StartUT;
  out.EndUT = e.EndUT;
  out.Summary = e.Summary;
  out.Description = IsoLocalTime(c.local(e.UT), c.offsetAt(e.UT)) + ": " + e.Text;
  return out;
}

}  // namespace

std::vector<CalendarEvent> SkyCalendarEvents(bool eclipses, bool apsides, TDateTime fromUT,
                                             TDateTime toUT, std::optional<double> lat,
                                             std::optional<double> lonEast, const ZonePtr& zone,
                                             double offsetHours) {
  Context c;
  c.Zone = zone;
  c.OffsetHours = offsetHours;
  if (lat && lonEast) {
    c.HasPlace = true;
    c.Lat = *lat;
    c.LonEast = *lonEast;
  }
  std::vector<Event> events;
  if (apsides) addApsides(events, fromUT, toUT);
  if (eclipses) addEclipses(events, fromUT, toUT, c);
  std::stable_sort(events.begin(), events.end(),
                   [](const Event& x, const Event& y) { return x.UT < y.UT; });
  std::vector<CalendarEvent> out;
  out.reserve(events.size());
  for (const Event& e : events) out.push_back(calendarEntry(e, c));
  return out;
}

CLI::App* addEventsVerb(CLI::App& app, EventsArgs& a) {
  auto* cmd = app.add_subcommand(
      "events",
      "Every sky event from --from to --to in time order: the true phases (full moons\n"
      "with their distance; a supermoon when it is below 360 000 km), perigees and\n"
      "apogees, the equinoxes and solstices (the sun's VSOP87 place), lunar and solar\n"
      "eclipses; with --lat and --lon also how the eclipses are seen there.\n"
      "Examples:\n"
      "  orvana-almanac events --from 2027-01-01 --to 2027-12-31 --kind phases --format ics\n"
      "  orvana-almanac events --from 2027-08-01 --to 2027-08-03 --kind eclipses --lat 30.04 "
      "--lon 31.24 --format json");
  cmd->add_option("--from", a.From,
                  "First date YYYY-MM-DD, 1583-01-01 .. 3000-12-31 (default: today)");
  cmd->add_option("--to", a.To,
                  "Last date YYYY-MM-DD (default: a year after --from); at most 1000 years");
  cmd->add_option("--kind", a.Kind,
                  "Comma list of phases, apsides, seasons, eclipses (default: all four)");
  cmd->add_option("--lat", a.Lat,
                  "Latitude, degrees north (south negative), for the eclipses seen there");
  cmd->add_option("--lon", a.Lon, "Longitude, degrees EAST (west negative)");
  cmd->add_option("--offset", a.Offset,
                  "Time offset, hours east of Greenwich, -14 .. 14 (default 0; with --lat/--lon\n"
                  "the machine's zone)");
  cmd->add_option("--tz", a.Tz,
                  "Time zone by name, e.g. Europe/Stockholm: each instant with the zone's offset\n"
                  "then; excludes --offset");
  cmd->add_option("--format", a.Format, "text (default), csv, json or ics");
  cmd->add_option(
      "--output", a.Output,
      "Write to this file (through a temporary file and a rename) instead of the output");
  return cmd;
}

void runEvents(const EventsArgs& a, double today, std::ostream& out) {
  ZonePtr zone = requireZone(a.Tz, !a.Offset.empty());
  // A place given without --offset or --tz: the machine's zone, as day has it.
  if (!zone && a.Offset.empty() && !a.Lat.empty()) zone = Zones::MachineZone();
  const Kinds kinds = requireKinds(a.Kind);
  const OutputFormat format = requireOutputFormat(a.Format);
  if (a.Output && a.Output->empty()) throw UsageError{"--output: the file name is empty"};
  CalendarDate from{}, to{};
  if (!a.From.empty()) {
    from = requireSpanDate("--from", a.From);
  } else {
    DateCore::DecodeDate(std::floor(today), from.Year, from.Month, from.Day);
  }
  if (!a.To.empty()) {
    to = requireSpanDate("--to", a.To);
  } else {
    to = from;
    to.Year += 1;
    if (to.Month == 2 && to.Day == 29) to.Day = 28;
  }
  if (to.Year > kLastYear) to = {kLastYear, 12, 31};
  const TDateTime first = DateCore::EncodeDate(from.Year, from.Month, from.Day);
  const TDateTime last = DateCore::EncodeDate(to.Year, to.Month, to.Day);
  if (last < first)
    throw UsageError{"--from: " + quotedArg(a.From) + " is after --to " + quotedArg(a.To)};
  CalendarDate limit = from;
  limit.Year += kMaxYears;
  if (limit.Month == 2 && limit.Day == 29) limit.Day = 28;
  if (limit.Year <= kLastYear + 1 &&
      last >= DateCore::EncodeDate(limit.Year, limit.Month, limit.Day))
    throw UsageError{"--from .. --to: more than " + std::to_string(kMaxYears) + " years"};

  Context c;
  c.Zone = zone;
  if (!a.Lat.empty() || !a.Lon.empty()) {
    if (a.Lat.empty() || a.Lon.empty()) throw UsageError{"--lat and --lon: give both or neither"};
    c.HasPlace = true;
    c.Lat = requireDecimal("--lat", a.Lat, -90, 90);
    c.LonEast = requireDecimal("--lon", a.Lon, -180, 180);
  }
  if (!a.Offset.empty()) c.OffsetHours = requireDecimal("--offset", a.Offset, -14, 14);

  // The span in universal time: the local days from --from to --to, each instant's
  // local date inside it (a fixed offset; with a zone the instants of its clock's
  // midnights).
  const TDateTime fromUT = zone ? Zones::LocalToUt(*zone, first) : first - c.OffsetHours / 24;
  const TDateTime toUT = zone ? Zones::LocalToUt(*zone, last + 1) : last + 1 - c.OffsetHours / 24;

  std::vector<Event> events;
  if (kinds.Phases) addPhases(events, fromUT, toUT);
  if (kinds.Apsides) addApsides(events, fromUT, toUT);
  if (kinds.Seasons) addSeasons(events, fromUT, toUT);
  if (kinds.Eclipses) addEclipses(events, fromUT, toUT, c);
  std::stable_sort(events.begin(), events.end(),
                   [](const Event& x, const Event& y) { return x.UT < y.UT; });

  // Written as it is formatted, a chunk at a time, to the output or (--output) to the
  // temporary file; every argument is checked and every event computed above.
  OutputSink sink(out, a.Output);
  std::string& text = sink.Text();
  if (format == OutputFormat::Json) {
    // The object as one dump of it with two spaces' indent would print it: the head's
    // keys, then each event's object indented to its place in the array.
    Json j;
    char buf[48];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", from.Year, from.Month, from.Day);
    j["from"] = buf;
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", to.Year, to.Month, to.Day);
    j["to"] = buf;
    j["latitude"] = c.HasPlace ? Json(c.Lat) : Json(nullptr);
    j["longitude"] = c.HasPlace ? Json(c.LonEast) : Json(nullptr);
    j["offset_hours"] = zone ? Json(nullptr) : Json(c.OffsetHours);
    j["time_zone"] = zone ? Json(zone->Name()) : Json(nullptr);
    j["events"] = Json::array();
    std::string head = j.dump(2, ' ', false, Json::error_handler_t::replace);
    if (events.empty()) {
      text = head + "\n";
    } else {
      head.resize(head.size() - std::string_view("]\n}").size());  // ends `"events": []\n}`
      text = head + "\n";
      for (std::size_t i = 0; i < events.size(); ++i) {
        const Event& e = events[i];
        Json o;
        o["type"] = e.Type;
        o["time"] = c.serial(e.UT);
        o["iso"] = c.iso(e.UT);
        for (auto it = e.Extra.begin(); it != e.Extra.end(); ++it) o[it.key()] = it.value();
        // Two levels deep: four spaces before each line (a dump has no raw line break
        // inside a string).
        const std::string one = o.dump(2, ' ', false, Json::error_handler_t::replace);
        text += "    ";
        for (const char ch : one) {
          text += ch;
          if (ch == '\n') text += "    ";
        }
        text += i + 1 < events.size() ? ",\n" : "\n";
        sink.Pass();
      }
      text += "  ]\n}\n";
    }
  } else if (format == OutputFormat::Csv) {
    text = "type,time,iso,text\r\n";  // RFC 4180, as range writes it
    for (const Event& e : events) {
      std::string line = e.Text;
      std::replace(line.begin(), line.end(), ',', ';');
      char buf[32];
      std::snprintf(buf, sizeof buf, "%.9f", double(e.UT + c.offsetAt(e.UT) / 24));
      text += e.Type + "," + buf + "," + c.iso(e.UT).get<std::string>() + "," + line + "\r\n";
      sink.Pass();
    }
  } else if (format == OutputFormat::Ics) {
    // libical is loaded here, on the first iCalendar call (IcalLibrary.h).
    const IcsWriter ics(static_cast<long long>(std::time(nullptr)));
    ics.Begin(text);
    for (const Event& e : events) {
      const CalendarEvent x = calendarEntry(e, c);
      ics.Timed(text, x.Uid, x.StartUT, x.EndUT, x.Summary, x.Description);
      sink.Pass();
    }
    ics.End(text);
  } else {
    for (const Event& e : events) {
      text += timeText(c, e.UT) + " " + e.Text + "\n";
      sink.Pass();
    }
  }
  sink.Finish();
}

}  // namespace orvana::cli
