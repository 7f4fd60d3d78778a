#pragma once
// The argument rules the verbs share: the years the calendar can show, the place
// and time offset (from the command line or the window's settings file), the
// holiday state, and the error that ends a verb with exit 2.
#include <VelCalTypes.h>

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

struct PlaceAndOffset {
  Place Where;
  double OffsetHours = 0;
};
/// --lat/--lon (together) and --offset (-14..14); without a place, the window's
/// place from ./ovpref.ini, and its time offset unless --offset is given. Without
/// either, offset 0.
PlaceAndOffset requirePlaceAndOffset(const std::string& Lat, const std::string& Lon,
                                     const std::string& Offset);

}  // namespace orvana::cli
