#include "PhaseMath.h"

#include <cmath>

namespace Phase {

namespace {

// 1/29.53058 = 50000/1476529: both integers are exact, so the division rounds
// only once and gives the nearest 80-bit value of the reciprocal.
constexpr long double kInverseLunation = 50000.0L / 1476529.0L;
// Days from the day-number origin to a full moon of the mean lunation.
constexpr long double kFullMoonOffsetDays = 4.867L;

}  // namespace

std::int32_t DayNumber(std::int32_t Year, std::int32_t Month, std::int32_t Day) {
  if (Month <= 2) {
    Year -= 1;
    Month += 12;
  }
  Month -= 3;
  const std::int32_t C = Year / 100;   // truncating, as the integer div
  const std::int32_t YA = Year % 100;  // sign of the dividend, as mod
  // Unsigned arithmetic gives the 32-bit wrap-around without undefined
  // behaviour; the shifts are logical on purpose.
  const std::uint32_t centuries = (146097u * static_cast<std::uint32_t>(C)) >> 2;
  const std::uint32_t years = (1461u * static_cast<std::uint32_t>(YA)) >> 2;
  const std::uint32_t months = static_cast<std::uint32_t>((153 * Month + 2) / 5);
  const std::uint32_t sum = centuries + years + months + static_cast<std::uint32_t>(Day) + 1721119u;
  return static_cast<std::int32_t>(sum);
}

long double RoundTo40SignificantBits(long double X) {
  if (X == 0 || !std::isfinite(X)) return X;
  int exponent = 0;
  const long double fraction = std::frexp(X, &exponent);  // 0.5 <= |fraction| < 1
  // Scaling by a power of two is exact, and std::round rounds half away from
  // zero whatever the rounding mode; the result has at most 40 bits (2^40 when
  // it rounds up to the next binade, which ldexp handles).
  const long double significand = std::round(std::ldexp(fraction, 40));
  return std::ldexp(significand, exponent - 40);
}

long double PhaseValue(const TPhaseDate& Date) {
  const std::int32_t J = DayNumber(Date.year, Date.month, Date.day);
  const long double X =
      RoundTo40SignificantBits((static_cast<long double>(J) + kFullMoonOffsetDays) * kInverseLunation);
  const long double F = X - std::trunc(X);
  const long double Y = RoundTo40SignificantBits(F * 2 - 1);
  return RoundTo40SignificantBits(std::fabs(Y));
}

int ScalePhaseValue(long double V) {
  // Ties to even, deliberately (not half up): nearbyint in the default mode.
  return static_cast<int>(std::nearbyint(V * 10000.0L));
}

int ScaledPhase(const TPhaseDate& Date) { return ScalePhaseValue(PhaseValue(Date)); }

}  // namespace Phase
