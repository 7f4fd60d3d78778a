#pragma once
// Internal to orvana_astro: what the day searches of PreciseAlmanac.cpp and SkyDetails.cpp
// share. The observer on the reference ellipsoid, a body's geocentric apparent place
// over one searched day interpolated between a few full evaluations (Track), and the
// root refinement both searches use.
//
// Angles in degrees. Longitude WEST-positive. Date-time values are days since 1899-12-30
// 0h (AstroTypes.h); Real instants inside a track are the same days in 80 bits.
#include <algorithm>
#include <cmath>

#include "AstroTypes.h"
#include "FastMath.h"
#include "PreciseAlmanac.h"
#include "TimeFunc.h"

namespace Precise::Track {

/// The observer at sea level: latitude's sine and cosine, and the geocentric place
/// rho sin phi', rho cos phi' (Meeus, 2nd ed., ch. 11), kilometres.
struct Observer {
  Real latitude = 0;
  Real longitude = 0;  ///< degrees WEST
  TimeFunc::Fast::SinCos phi{0, 1};
  Real rhoSinKm = 0;
  Real rhoCosKm = 0;
};
Observer ObserverAt(Real Latitude, Real Longitude);

/// A body's geocentric apparent place of date and the apparent sidereal time at one
/// instant, degrees.
struct Equatorial {
  Real rightAscension = 0;  ///< not reduced: a track's values run on across 360
  Real declination = 0;
  Real distanceKm = 0;
  Real sidereal = 0;  ///< not reduced
};

/// The full place at the dynamical instant TT with the nutation N; sidereal holds the
/// equation of the equinoxes (nutation in longitude times the cosine of the true
/// obliquity) alone.
Equatorial EquatorialAt(bool IsSun, TDateTime TT, const TimeFunc::TNutationValues& N);
/// The full place and the apparent sidereal time at the universal instant UT (its own
/// nutation).
Equatorial EquatorialNow(bool IsSun, TDateTime UT);

/// The geocentric hour angle, degrees (not reduced).
inline Real GeocentricHourAngle(const Equatorial& E, const Observer& O) {
  return E.sidereal - O.longitude - E.rightAscension;
}

/// The body seen from the place: its geocentric vector in the frame of the local
/// meridian (x towards hour angle 0 on the equator, y towards hour angle 90 degrees,
/// i.e. west, z to the pole) minus the observer's, kilometres.
struct Topocentric {
  Real x, y, z;
};
inline Topocentric TopocentricOf(const Equatorial& E, const TimeFunc::Fast::SinCos& Sh,
                                 const TimeFunc::Fast::SinCos& Sd, const Observer& O) {
  const Real d = E.distanceKm;
  return {d * Sd.c * Sh.c - O.rhoCosKm, d * Sd.c * Sh.s, d * Sd.s - O.rhoSinKm};
}

/// The place of one body over a searched interval of at most four days: evaluated in
/// full at evenly spaced nodes (at most 4 h apart for the moon, 8 h for the sun, the
/// interval's ends included) and interpolated between them by the cubic through the
/// four nearest nodes (the first and the last interval from the four at that end).
/// Only the rotation of the earth (the sidereal time) and the parallax change fast
/// within a day: the caller computes the parallax at every trial instant; the mean
/// sidereal time is its value at the start plus its rate there times the time since
/// (the rate changes by 6e-13 degree a day per day: under 1e-11 degree over four days).
/// One nutation serves the whole interval: the one at its middle.
///
/// Error: for a smooth function the cubic is off by at most max|f(4)| h^4 / 24 times
/// 1.0 (an end interval) or 0.5625 (an inner one), h the node spacing in days and f(4)
/// the fourth derivative. The moon's right ascension and declination have |f(4)| below
/// some 0.5 degree per day^4, its distance below 3000 km: with h = 1/6 day the bound is
/// 2.7e-5 degree (0.1") and 0.2 km, which moves an event by under 0.007 s where the
/// moon's altitude changes by 15" a second, and by 0.05 s only where it changes by less
/// than 2" a second, i.e. where it grazes a limit. The sun's place varies with periods
/// of half a year and more (|f(4)| below 1e-5 degree per day^4): with h = 1/3 day its
/// bound is under 1e-8 degree. The nutation changes by under 0.001" over half a day.
/// tst_precisealmanac and tst_skydetails hold the events against full positions.
class PlaceTrack {
public:
  static constexpr int kMaxNodes = 4 * 6 + 1;  // up to four days of moon nodes

  PlaceTrack(bool IsSun, Real Start, Real Length);

  [[nodiscard]] bool IsSun() const { return m_isSun; }
  [[nodiscard]] Real Start() const { return m_start; }
  [[nodiscard]] Real Length() const { return m_length; }

  /// The interpolated place at the universal instant Ut inside the interval.
  [[nodiscard]] Equatorial At(Real Ut) const {
    const Real u = (Ut - m_start) * m_perStep;
    // u >= 0 inside the interval; the index by the SSE conversion of a double.
    const int j = std::clamp(static_cast<int>(static_cast<double>(u)) - 1, 0, m_intervals - 3);
    const Real x = u - j;
    // Lagrange weights of the nodes j .. j + 3 at x (in node steps from node j).
    const Real x1 = x - 1, x2 = x - 2, x3 = x - 3;
    constexpr Real kSixth = Real(1) / 6;
    const Real a = x * x1 * kSixth, b = x2 * x3 * Real(0.5);
    const Real w0 = -x1 * x2 * x3 * kSixth, w1 = x * b, w2 = -a * x3 * 3, w3 = a * x2;
    const auto cubic = [&](const Real* v) {
      return w0 * v[j] + w1 * v[j + 1] + w2 * v[j + 2] + w3 * v[j + 3];
    };
    return {cubic(m_ra), cubic(m_dec), cubic(m_dist),
            m_sidereal0 + m_siderealRate * (Ut - m_start) + m_equationOfEquinoxes};
  }

private:
  bool m_isSun;
  Real m_start;
  Real m_length;
  int m_intervals;
  Real m_step;
  Real m_perStep;
  Real m_ra[kMaxNodes] = {};
  Real m_dec[kMaxNodes] = {};
  Real m_dist[kMaxNodes] = {};
  Real m_equationOfEquinoxes = 0;
  Real m_sidereal0 = 0;
  Real m_siderealRate = 0;
};

/// The track of the body over [Start, Start + Length), Length in (0, 4] days. The rise
/// and set search, the sky details and the day before's day length of one day ask for
/// the same intervals: the last track of each body is kept (per thread) and copied out.
PlaceTrack TrackOf(bool IsSun, Real Start, Real Length);

/// The event tolerance of the searches, days (0.05 s).
inline constexpr Real kTolerance = kEventTolerance;

/// Root of a function between A (value Fa) and B (value Fb) of opposite signs; value(x)
/// evaluates it at the instant x. Secant steps through the last two points evaluated,
/// kept inside the shrinking bracket (false position, then bisection, when a step would
/// leave it); done when the next step would move the root by less than kTolerance,
/// which is then taken without another evaluation.
template <typename Value>
Real Refine(Real A, Real Fa, Real B, Real Fb, Value value) {
  Real x0 = A, f0 = Fa;  // the point before the latest
  Real x1 = B, f1 = Fb;  // the latest point
  for (int i = 0; i < 60; ++i) {
    Real x = f1 != f0 ? x1 - f1 * (x1 - x0) / (f1 - f0) : (A + B) / 2;
    if (!(x > A && x < B)) {
      x = B - Fb * (B - A) / (Fb - Fa);  // Fa and Fb have opposite signs
      if (!(x > A && x < B)) x = (A + B) / 2;
    }
    const Real fx = value(x);
    if (fx == 0 || B - A < kTolerance) return x;
    if ((fx < 0) == (Fa < 0)) {
      A = x;
      Fa = fx;
    } else {
      B = x;
      Fb = fx;
    }
    x0 = x1;
    f0 = f1;
    x1 = x;
    f1 = fx;
    if (f1 != f0) {
      const Real next = f1 * (x1 - x0) / (f1 - f0);
      if (std::fabs(next) < kTolerance) return x1 - next;
    }
  }
  return x1;
}

}  // namespace Precise::Track
