// The tool's argument parsers against independent readings of their rules.
#include "FuzzChecks.h"

#include <CliParse.h>

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>

namespace OrvanaFuzz {
namespace {

using namespace orvana::cli;

bool digitsOnly(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

/// One optional sign ('+' or '-'), then the body.
std::string_view body(std::string_view s, bool& negative) {
  negative = !s.empty() && s[0] == '-';
  if (!s.empty() && (s[0] == '+' || s[0] == '-')) s.remove_prefix(1);
  return s;
}

std::optional<std::int64_t> referenceInteger(std::string_view Text) {
  bool negative = false;
  std::string_view d = body(Text, negative);
  if (!digitsOnly(d)) return std::nullopt;
  while (d.size() > 1 && d[0] == '0') d.remove_prefix(1);
  if (d.size() > 10) return std::nullopt;
  std::int64_t v = 0;
  for (char c : d) v = v * 10 + (c - '0');
  if (negative) v = -v;
  if (v < INT32_MIN || v > INT32_MAX) return std::nullopt;
  return v;
}

/// digits, digits '.' digits, or '.' digits after one optional sign; the value is
/// the C library's reading of the same text, which must be finite. A value too
/// small for a double is the finite number it approximates, zero.
std::optional<double> referenceDecimal(std::string_view Text) {
  bool negative = false;
  const std::string_view b = body(Text, negative);
  const std::size_t dot = b.find('.');
  if (dot == std::string_view::npos) {
    if (!digitsOnly(b)) return std::nullopt;
  } else {
    const std::string_view whole = b.substr(0, dot), frac = b.substr(dot + 1);
    if (!digitsOnly(frac) || (!whole.empty() && !digitsOnly(whole))) return std::nullopt;
  }
  const std::string s(Text);
  errno = 0;
  const double v = std::strtod(s.c_str(), nullptr);
  if (!std::isfinite(v)) return std::nullopt;
  return v;
}

constexpr double kDenormMin = std::numeric_limits<double>::denorm_min();

bool leap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int daysIn(int y, int m) {
  static const int d[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && leap(y) ? 29 : d[m - 1];
}

std::optional<int> fixed(std::string_view s) { return digitsOnly(s) ? std::optional<int>(std::stoi(std::string(s))) : std::nullopt; }

std::optional<CalendarDate> referenceDate(std::string_view t) {
  if (t.size() != 10 || t[4] != '-' || t[7] != '-') return std::nullopt;
  const auto y = fixed(t.substr(0, 4)), m = fixed(t.substr(5, 2)), d = fixed(t.substr(8, 2));
  if (!y || !m || !d || *m < 1 || *m > 12 || *d < 1 || *d > daysIn(*y, *m)) return std::nullopt;
  return CalendarDate{*y, *m, *d};
}

std::optional<ClockTime> referenceTime(std::string_view t) {
  if ((t.size() != 5 && t.size() != 8) || t[2] != ':' || (t.size() == 8 && t[5] != ':')) return std::nullopt;
  const auto h = fixed(t.substr(0, 2)), m = fixed(t.substr(3, 2));
  const auto s = t.size() == 8 ? fixed(t.substr(6, 2)) : std::optional<int>(0);
  if (!h || !m || !s || *h > 23 || *m > 59 || *s > 59) return std::nullopt;
  return ClockTime{*h, *m, *s};
}

}  // namespace

std::string CheckParserInput(std::string_view Bytes) {
  const auto i = parseInteger(Bytes);
  const auto ri = referenceInteger(Bytes);
  if (i.has_value() != ri.has_value() || (i && *i != *ri))
    return "parseInteger " + (i ? std::to_string(*i) : std::string("refuses")) + " for " + Escaped(Bytes);

  const auto x = parseDecimal(Bytes);
  const auto rx = referenceDecimal(Bytes);
  // Text between zero and the smallest subnormal double may come back as either.
  const bool sameValue =
      x && rx && (*x == *rx || (std::fabs(*x) <= kDenormMin && std::fabs(*rx) <= kDenormMin));
  if (x.has_value() != rx.has_value() || (x && !sameValue) || (x && !std::isfinite(*x)))
    return "parseDecimal " + (x ? std::to_string(*x) : std::string("refuses")) + " for " + Escaped(Bytes);

  const auto d = parseDate(Bytes);
  const auto rd = referenceDate(Bytes);
  if (d.has_value() != rd.has_value() ||
      (d && (d->Year != rd->Year || d->Month != rd->Month || d->Day != rd->Day)))
    return "parseDate disagrees for " + Escaped(Bytes);

  const auto t = parseTime(Bytes);
  const auto rt = referenceTime(Bytes);
  if (t.has_value() != rt.has_value() ||
      (t && (t->Hour != rt->Hour || t->Minute != rt->Minute || t->Second != rt->Second)))
    return "parseTime disagrees for " + Escaped(Bytes);
  return {};
}

}  // namespace OrvanaFuzz
