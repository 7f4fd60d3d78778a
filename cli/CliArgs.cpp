#include "CliArgs.h"

#include "CliParse.h"
#include "CliText.h"

#include <DateCore.h>
#include <LineStore.h>
#include <PlaceLines.h>
#include <SettingsRules.h>
#include <ZoneRule.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <initializer_list>

namespace orvana::cli {
namespace {

// The German states by their enumerator without the "gs" prefix.
constexpr std::array<const char*, 16> kStateNames{"Baden_Wuerttemberg",
                                                  "Bayern",
                                                  "Berlin",
                                                  "Brandenburg",
                                                  "Bremen",
                                                  "Hamburg",
                                                  "Hessen",
                                                  "Mecklenburg_Vorpommern",
                                                  "Niedersachsen",
                                                  "Nordrhein_Westfalen",
                                                  "Rheinland_Pfalz",
                                                  "Saarland",
                                                  "Sachsen",
                                                  "Sachsen_Anhalt",
                                                  "Schleswig_Holstein",
                                                  "Thueringen"};

std::optional<VelCal::TGermanState> parseState(const std::string& name) {
  for (std::size_t i = 0; i < kStateNames.size(); ++i)
    if (name == kStateNames[i]) return VelCal::TGermanState(i);
  return std::nullopt;
}

// Why the settings file gave no value: the first damaged line among Lines.
std::string firstFaultOf(const Settings::TStartupState& st, std::initializer_list<int> Lines) {
  for (const auto& f : st.Faults)
    for (int line : Lines)
      if (f.Line == line) return damagedLineReason(f);
  return {};
}

}  // namespace

CalendarDate requireSpanDate(const std::string& Option, const std::string& Text) {
  auto d = parseDate(Text);
  if (!d) throw UsageError{Option + ": not a date YYYY-MM-DD that exists: " + quotedArg(Text)};
  if (d->Year < kFirstYear || d->Year > kLastYear)
    throw UsageError{Option + ": " + quotedArg(Text) + " is outside " + std::to_string(kFirstYear) +
                     "-01-01 .. " + std::to_string(kLastYear) + "-12-31"};
  return *d;
}

OutputFormat requireOutputFormat(const std::string& Text) {
  if (Text == "text") return OutputFormat::Text;
  if (Text == "csv") return OutputFormat::Csv;
  if (Text == "json") return OutputFormat::Json;
  if (Text == "ics") return OutputFormat::Ics;
  throw UsageError{"--format: not one of text, csv, json, ics: " + quotedArg(Text)};
}

double requireDecimal(const std::string& option, const std::string& text, double lo, double hi) {
  auto v = parseDecimal(text);
  if (!v) throw UsageError{option + ": not a decimal number: " + quotedArg(text)};
  if (*v < lo || *v > hi) {
    char range[64];
    std::snprintf(range, sizeof range, "%g .. %g", lo, hi);
    throw UsageError{option + ": " + quotedArg(text) + " is outside " + range};
  }
  return *v;
}

StateChoice requireState(const std::string& name) {
  if (name.empty()) return {};
  auto s = parseState(name);
  if (!s)
    throw UsageError{"--state: unknown German state " + quotedArg(name) +
                     " (e.g. Bayern, Nordrhein_Westfalen)"};
  return {true, *s};
}

PlaceAndOffset requirePlaceAndOffset(const std::string& Lat, const std::string& Lon,
                                     const std::string& Offset, std::optional<double> ZoneOffset,
                                     std::optional<TDateTime> Reading) {
  std::optional<double> offset;
  if (!Offset.empty()) offset = requireDecimal("--offset", Offset, -14, 14);
  if (ZoneOffset) offset = ZoneOffset;

  Place place;
  bool preciseTimes = false;
  ZonePtr systemZone;
  if (Lat.empty() != Lon.empty()) throw UsageError{"--lat and --lon go together"};
  if (!Lat.empty()) {
    place.LatitudeNorth = requireDecimal("--lat", Lat, -90, 90);
    place.LongitudeEast = requireDecimal("--lon", Lon, -180.991, 180.991);
    place.CalendarLatitude = float(place.LatitudeNorth);
    const double lonWest = -place.LongitudeEast;  // the calendar speaks west-positive
    place.CalendarLongitude = float(lonWest);
  } else {
    // The window's place and time offset from its settings file.
    Settings::TLineStore memospara;
    std::string unreadable;
    if (!Settings::LoadSettingsFile(memospara, std::filesystem::path(Settings::kSettingsFileName),
                                    &unreadable))
      throw UsageError{"no place given: use --lat and --lon (" + settingsFileReason(unreadable) +
                       ")"};
    const Settings::TStartupState st = Settings::StartupState(memospara);
    if (!st.PlaceFromLines) {
      const std::string why = firstFaultOf(st, {Settings::kLineListLat1, Settings::kLineListLong1,
                                                Settings::kLineListLat2, Settings::kLineListLong2});
      throw UsageError{"no place given: use --lat and --lon (" + why + ")"};
    }
    place.CalendarLatitude = st.Place.Latitude;
    place.CalendarLongitude = st.Place.Longitude;
    place.LatitudeNorth = double(st.Place.Latitude);
    place.LongitudeEast = -double(st.Place.Longitude);
    // The window's options: line 12 as --precise, line 13 as the machine's zone
    // (--offset and --tz, when given, win over it). Without a reading (a span of
    // days) each day takes the zone's offset itself.
    preciseTimes = st.PreciseTimes;
    if (st.SystemTimeZone && !offset) {
      systemZone = Zones::MachineZone();
      // Line 14: a city chosen in the window names the zone the box then means.
      if (const std::string named = Settings::ZoneNameOfLine(memospara); !named.empty()) {
        try {
          systemZone = Zones::LoadZone(named);
        } catch (const Zones::ZoneError&) {
          throw UsageError{"line 15 of ./ovpref.ini names an unknown time zone " +
                           quotedArg(named)};
        }
      }
      offset = Reading ? Zones::OffsetHoursAt(*systemZone, Zones::LocalToUt(*systemZone, *Reading)) : 0.0;
    }
    if (!offset) {
      if (!st.OffsetFromLines) {
        const std::string why =
            firstFaultOf(st, {Settings::kLineOffsetHours, Settings::kLineListBox3,
                              Settings::kLineSummerTime, Settings::kLineHalfHour});
        throw UsageError{"no time offset in ovpref.ini: use --offset (" + why + ")"};
      }
      offset = st.TimeOffset;
    }
  }
  return {place, offset.value_or(0.0), preciseTimes, systemZone};
}

ZonePtr requireZone(const std::optional<std::string>& name, bool offsetGiven) {
  if (!name) return nullptr;
  if (offsetGiven) throw UsageError{"--tz and --offset exclude each other: give one of them"};
  if (!Zones::IsZoneName(*name))
    throw UsageError{"--tz: not a time-zone name: " + quotedArg(*name)};
  try {
    return Zones::LoadZone(*name);
  } catch (const Zones::ZoneError&) {
    throw UsageError{"--tz: unknown time zone " + quotedArg(*name)};
  }
}

TDateTime clockReadingIn(const Zones::ITimeZone& Zone, const Zones::ITimeZone& Source,
                         TDateTime Reading) {
  const Zones::UnixSeconds ut = Source.LocalToUt(Zones::ToUnixSeconds(Reading));
  return Zones::FromUnixSeconds(ut + Zone.OffsetSecondsAt(ut));
}

VelCal::TLocalTimeRule localTimeRule(const ZonePtr& zone, double offsetHours) {
  return zone ? VelCal::ZoneRule(zone) : VelCal::FixedOffsetRule(offsetHours);
}

}  // namespace orvana::cli
