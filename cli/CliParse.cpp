#include "CliParse.h"

#include <DateCore.h>
#include <VelUtils.h>

#include <charconv>
#include <cmath>

namespace orvana::cli {
namespace {

bool allDigits(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

std::string_view dropPlus(std::string_view s) {
  return (!s.empty() && s.front() == '+') ? s.substr(1) : s;
}

// Exactly N decimal digits.
std::optional<int> fixedDigits(std::string_view s, std::size_t n) {
  if (s.size() != n || !allDigits(s)) return std::nullopt;
  int v = 0;
  std::from_chars(s.data(), s.data() + s.size(), v);
  return v;
}

}  // namespace

std::optional<int> parseInteger(std::string_view Text) {
  std::string_view s = dropPlus(Text);
  // One sign at most: after a '+' a '-' is no digit ("+-5" is refused).
  const bool plus = s.size() != Text.size();
  std::string_view digits = (!plus && !s.empty() && s.front() == '-') ? s.substr(1) : s;
  if (!allDigits(digits)) return std::nullopt;
  int v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return v;
}

std::optional<double> parseDecimal(std::string_view Text) {
  std::string_view s = dropPlus(Text);
  const bool plus = s.size() != Text.size();
  std::string_view body = (!plus && !s.empty() && s.front() == '-') ? s.substr(1) : s;
  // digits, digits '.' digits, or '.' digits: no exponent, no inf or nan.
  const auto dot = body.find('.');
  const std::string_view whole = body.substr(0, dot);
  if (dot == std::string_view::npos) {
    if (!allDigits(whole)) return std::nullopt;
  } else {
    const std::string_view frac = body.substr(dot + 1);
    if (!allDigits(frac) || (!whole.empty() && !allDigits(whole))) return std::nullopt;
  }
  double v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::fixed);
  // Below the smallest double ("0.000...1" with hundreds of zeros) is still a finite
  // number, so small that it is zero; only a whole part too large for a double fails.
  if (ec == std::errc::result_out_of_range && whole.find_first_not_of('0') == std::string_view::npos) {
    v = s.front() == '-' ? -0.0 : 0.0;
    ec = std::errc();
  }
  if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

std::optional<CalendarDate> parseDate(std::string_view Text) {
  if (Text.size() != 10 || Text[4] != '-' || Text[7] != '-') return std::nullopt;
  auto y = fixedDigits(Text.substr(0, 4), 4);
  auto m = fixedDigits(Text.substr(5, 2), 2);
  auto d = fixedDigits(Text.substr(8, 2), 2);
  if (!y || !m || !d) return std::nullopt;
  if (*m < 1 || *m > 12 || *d < 1 || *d > VelUtils::DaysInMonth(*y, *m)) return std::nullopt;
  return CalendarDate{*y, *m, *d};
}

std::optional<ClockTime> parseTime(std::string_view Text) {
  if (Text.size() != 5 && Text.size() != 8) return std::nullopt;
  if (Text[2] != ':' || (Text.size() == 8 && Text[5] != ':')) return std::nullopt;
  auto h = fixedDigits(Text.substr(0, 2), 2);
  auto m = fixedDigits(Text.substr(3, 2), 2);
  auto s = Text.size() == 8 ? fixedDigits(Text.substr(6, 2), 2) : std::optional<int>(0);
  if (!h || !m || !s || *h > 23 || *m > 59 || *s > 59) return std::nullopt;
  return ClockTime{*h, *m, *s};
}

}  // namespace orvana::cli
