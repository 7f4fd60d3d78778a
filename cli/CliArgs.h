#pragma once
// The argument rules the verbs share: the years the calendar can show, the place
// and time offset (from the command line or the window's settings file), the
// holiday state, and the error that ends a verb with exit 2.
#include "CliParse.h"

#include <AstroTypes.h>
#include <PreciseDay.h>
#include <VelCalTypes.h>
#include <ZoneService.h>

#include <memory>
#include <optional>
#include <string>

namespace orvana::cli {

/// A problem with the arguments: one line on the error stream, exit 2.
struct UsageError {
  std::string Message;
};

/// The output could not be written (a file that cannot be replaced, a full disk):
/// one line on the error stream, exit kExitOutputLost.
struct OutputError {
  std::string Message;
};

// The years whose dates the calendar can compute: before 15 October 1582 the
// library has no meaningful result, after 3000 no season days.
inline constexpr int kFirstYear = 1583;
inline constexpr int kLastYear = 3000;

/// A date of a span (--from, --to): YYYY-MM-DD that exists, in kFirstYear ..
/// kLastYear; else a UsageError naming Option.
CalendarDate requireSpanDate(const std::string& Option, const std::string& Text);

/// The forms range and events write (--format).
enum class OutputFormat { Text, Csv, Json, Ics };
/// "text", "csv", "json" or "ics"; else a UsageError.
OutputFormat requireOutputFormat(const std::string& Text);

/// Text as a decimal number within [Lo, Hi], or a UsageError naming Option.
double requireDecimal(const std::string& Option, const std::string& Text, double Lo, double Hi);

/// The holiday state of --state; without the option no holidays are computed.
struct StateChoice {
  bool On = false;
  VelCal::TGermanState State = VelCal::gsNone;
};
/// "" gives no holidays; an unknown name is a UsageError.
StateChoice requireState(const std::string& Name);

struct Place {
  double LatitudeNorth = 0;  // as echoed: north-positive
  double LongitudeEast = 0;  // as echoed: EAST-positive (the command line's convention)
  float CalendarLatitude = 0;
  float CalendarLongitude = 0;  // the calendar's WEST-positive longitude
};

using ZonePtr = std::shared_ptr<const Zones::ITimeZone>;

struct PlaceAndOffset {
  Place Where;
  double OffsetHours = 0;
  /// From ./ovpref.ini only: the window's "Precise times" (line 12) and, with its
  /// "System time zone" (line 13) and neither --offset nor --tz, the machine's zone.
  bool PreciseTimes = false;
  ZonePtr SystemZone;
};
/// --lat/--lon (together) and --offset (-14..14); without a place, the window's
/// place from ./ovpref.ini, and its time offset unless --offset or ZoneOffset (the
/// offset a --tz zone gives) is given. Without any, offset 0. Reading: the selected
/// date and clock time, for the offset of the machine's zone when line 13 asks for it.
PlaceAndOffset requirePlaceAndOffset(const std::string& Lat, const std::string& Lon,
                                     const std::string& Offset,
                                     std::optional<double> ZoneOffset = std::nullopt,
                                     std::optional<TDateTime> Reading = std::nullopt);


/// The zone of --tz, or none without the option. A name without the database's form
/// (never looked up), one the database lacks, or --offset given as well is a usage
/// error.
ZonePtr requireZone(const std::optional<std::string>& Name, bool OffsetGiven);

/// Zone's clock reading of the instant that Source's clock reads as Reading (the same
/// zone: the reading itself, or after a gap the gap's end). In whole seconds, so
/// that a reading of midnight stays on its own day.
TDateTime clockReadingIn(const Zones::ITimeZone& Zone, const Zones::ITimeZone& Source,
                         TDateTime Reading);

/// How the converged almanac places universal instants in local time: by the zone
/// (each instant with its own offset, the zone's own local days, 23 or 25 hours on a
/// summer-time change), or without one by the fixed offset.
VelCal::TLocalTimeRule localTimeRule(const ZonePtr& Zone, double OffsetHours);

}  // namespace orvana::cli
