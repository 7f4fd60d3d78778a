/*
 * Computes the difference TT - UT in seconds from the date and uses it to convert between the two
 * time scales. DeltaTSeconds turns the date into a decimal year and evaluates the polynomial for
 * that span. TTFromUT adds the result directly, while UTFromTT has to iterate because the
 * difference is a function of UT.
 */
#include "DeltaT.h"

namespace Precise {
namespace {

// The fit's year 2000.0: 14 days after J2000.0 (2000-01-01 12h UT, date-time 36526.5),
// and the tropical year its decimal year is counted in.
constexpr Real kFitEpoch = 36526.5L + 14;
constexpr Real kDaysPerTropicalYear = 365.24217L;

// Lowest at -20 s in 1820, rising equally on both sides.
Real longTermParabola(Real y) {
  const Real u = (y - 1820) / 100;
  return -20 + 32 * u * u;
}

}  // namespace

// The tests run in ascending order with exclusive upper bounds, so each relies on the earlier ones
// having failed. Every span has its own origin for u, and its coefficients hold only with that
// origin.
Real DeltaTSeconds(TDateTime UT) {
  const Real y = 2000 + (Real(UT) - kFitEpoch) / kDaysPerTropicalYear;
  if (y < -500)
    return longTermParabola(y);
  if (y < 500) {
    const Real u = y / 100;
    return 10583.6L + u * (-1014.41L + u * (33.78311L + u * (-5.952053L +
           u * (-0.1798452L + u * (0.022174192L + u * 0.0090316521L)))));
  }
  if (y < 1600) {
    const Real u = (y - 1000) / 100;
    return 1574.2L + u * (-556.01L + u * (71.23472L + u * (0.319781L +
           u * (-0.8503463L + u * (-0.005050998L + u * 0.0083572073L)))));
  }
  if (y < 1700) {
    const Real u = y - 1600;
    return 120 + u * (-0.9808L + u * (-0.01532L + u / 7129));
  }
  if (y < 1800) {
    const Real u = y - 1700;
    return 8.83L + u * (0.1603L + u * (-0.0059285L + u * (0.00013336L - u / 1174000)));
  }
  if (y < 1860) {
    const Real u = y - 1800;
    return 13.72L + u * (-0.332447L + u * (0.0068612L + u * (0.0041116L + u * (-0.00037436L +
           u * (0.0000121272L + u * (-0.0000001699L + u * 0.000000000875L))))));
  }
  if (y < 1900) {
    const Real u = y - 1860;
    return 7.62L + u * (0.5737L + u * (-0.251754L + u * (0.01680668L +
           u * (-0.0004473624L + u / 233174))));
  }
  if (y < 1920) {
    const Real u = y - 1900;
    return -2.79L + u * (1.494119L + u * (-0.0598939L + u * (0.0061966L - u * 0.000197L)));
  }
  if (y < 1941) {
    const Real u = y - 1920;
    return 21.20L + u * (0.84493L + u * (-0.076100L + u * 0.0020936L));
  }
  if (y < 1961) {
    const Real u = y - 1950;
    // Real(1) keeps the division out of integers, where 1 / 233 would be 0.
    return 29.07L + u * (0.407L + u * (-Real(1) / 233 + u / 2547));
  }
  if (y < 1986) {
    const Real u = y - 1975;
    return 45.45L + u * (1.067L + u * (-Real(1) / 260 - u / 718));
  }
  if (y < 2005) {
    const Real u = y - 2000;
    return 63.86L + u * (0.3345L + u * (-0.060374L + u * (0.0017275L +
           u * (0.000651814L + u * 0.00002373599L))));
  }
  if (y < 2050) {
    const Real u = y - 2000;
    return 62.92L + u * (0.32217L + u * 0.005589L);
  }
  // The linear term bridges to the parabola: at 2050 it takes 56.28 from 149.28, giving 93.0 as
  // the branch above does, and at 2150 it vanishes.
  if (y < 2150)
    return longTermParabola(y) - 0.5628L * (2150 - y);
  return longTermParabola(y);
}

TDateTime TTFromUT(TDateTime UT) {
  return static_cast<TDateTime>(Real(UT) + DeltaTSeconds(UT) / 86400);
}

TDateTime UTFromTT(TDateTime TT) {
  // Starts with TT in place of UT and refines it. The difference changes very little over its own
  // length, so three passes suffice. Real is kept until the end to round only once.
  Real ut = TT;
  for (int i = 0; i < 3; ++i)
    ut = Real(TT) - DeltaTSeconds(static_cast<TDateTime>(ut)) / 86400;
  return static_cast<TDateTime>(ut);
}

}  // namespace Precise
