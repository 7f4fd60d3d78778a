#pragma once
// A fixed time-zone bias for one scope: TimeFunc's local time reads it instead of
// the system zone until the scope ends.
#include "TimeFunc.h"

namespace TestSupport {

struct ScopedTimeZoneBias {
  /// Bias in minutes, as TimeZoneBias gives it: UTC = local time + bias.
  explicit ScopedTimeZoneBias(int minutes) : source(minutes) {
    TimeFunc::SetTimeZoneSource(&source);
  }
  ~ScopedTimeZoneBias() { TimeFunc::SetTimeZoneSource(nullptr); }
  ScopedTimeZoneBias(const ScopedTimeZoneBias&) = delete;
  ScopedTimeZoneBias& operator=(const ScopedTimeZoneBias&) = delete;
  TimeFunc::FixedTimeZoneSource source;
};

}  // namespace TestSupport
