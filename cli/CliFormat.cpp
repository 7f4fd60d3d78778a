#include "CliFormat.h"

#include <DateCore.h>

#include <cmath>
#include <cstdio>

namespace orvana::cli {

std::string formatDateTime(TDateTime Value) {
  if (!std::isfinite(Value)) return "?";
  double day = std::floor(Value);
  long long ms = std::llround((Value - day) * 86400000.0);
  if (ms >= 86400000LL) {
    ms -= 86400000LL;
    day += 1;
  }
  int y = 0, m = 0, d = 0;
  if (!DateCore::TryDecodeDate(day, y, m, d)) return "?";
  const long long s = ms / 1000;
  char buf[40];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02lld:%02lld:%02lld", y, m, d, s / 3600,
                (s / 60) % 60, s % 60);
  return buf;
}

}  // namespace orvana::cli
