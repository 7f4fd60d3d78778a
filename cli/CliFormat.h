#pragma once
// Text forms of date-time values for the tool's readable output.
#include <AstroTypes.h>

#include <string>

namespace orvana::cli {

/// "YYYY-MM-DD HH:MM:SS" of a date-time value as it is (no zone conversion): the
/// time of day rounded to the millisecond, then the seconds cut. A time that
/// rounds up to midnight is midnight of the next day. "?" when the date cannot be
/// decoded (outside years 1..9999).
std::string formatDateTime(TDateTime Value);

}  // namespace orvana::cli
