#include "PreciseAlmanac.h"

#include <algorithm>
#include <cfenv>
#include <cmath>

#include "DeltaT.h"
#include "FastMath.h"
#include "TimeFunc.h"

namespace Precise {
namespace {

using TimeFunc::Fast::SinCos;
namespace Fast = TimeFunc::Fast;

constexpr Real kEarthRadiusKm = 6378.14L;
constexpr Real kEarthAxisRatio = 0.99664719L;  // b / a of the reference ellipsoid
constexpr int kFloatErrors = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW;
/// The sampling step, days: two hours. A body's altitude over two steps is a parabola
/// to better than the margin below, so a rise and set in one step (a graze) is seen
/// through the extremum of the parabola; the hour angle moves ~30 degrees a step.
constexpr Real kSampleStep = Real(2) / 24;
/// An extremum predicted closer to the horizon than this (degrees) is evaluated.
constexpr Real kGrazeMargin = 0.1L;

struct Place {
  Real latitude = 0;
  Real longitude = 0;  // west
  SinCos phi{0, 1};
  Real rhoSinKm = 0;  // the observer's geocentric place, rho sin phi' and rho cos phi'
  Real rhoCosKm = 0;
  TimeFunc::TNutationValues nutation;  // at the middle of the day searched
};

Place placeOf(Real latitude, Real longitude) {
  Place p;
  p.latitude = latitude;
  p.longitude = longitude;
  p.phi = Fast::sincosDeg(latitude);
  const SinCos u = Fast::sincosDeg(Fast::atanDeg(kEarthAxisRatio * (p.phi.s / p.phi.c)));
  p.rhoSinKm = kEarthAxisRatio * u.s * kEarthRadiusKm;
  p.rhoCosKm = u.c * kEarthRadiusKm;
  return p;
}

inline Real halfTurn(Real a) {
  Real r = Fast::normalizeDeg(a);
  if (r > 180)
    r -= 360;
  return r;
}

struct Sample {
  Real f = 0;  // clearance above the rise/set altitude, degrees
  Real h = 0;  // local hour angle, (-180, 180]
};

Sample sampleAt(bool isSun, Real ut, const Place& p) {
  const TDateTime u = static_cast<TDateTime>(ut);
  const TDateTime tt = TTFromUT(u);
  const TimeFunc::TApparentPlace a = isSun ? TimeFunc::SunApparentPlace(tt, p.nutation)
                                            : TimeFunc::MoonApparentPlace(tt, p.nutation);
  // Apparent sidereal time: the mean one plus the equation of the equinoxes.
  const Real lst = TimeFunc::SiderealTime(u) +
                   a.NutationLongitude * Fast::sincosDeg(a.TrueObliquity).c;
  const Real hDeg = lst - p.longitude - a.Position.RightAscension;
  const SinCos sh = Fast::sincosDeg(hDeg);
  const SinCos sd = Fast::sincosDeg(a.Position.Declination);
  Sample s;
  if (isSun) {
    const Real sinAlt = std::clamp(p.phi.s * sd.s + p.phi.c * sd.c * sh.c, Real(-1), Real(1));
    s.f = Fast::asinDeg(sinAlt) - kSunStandardAltitude;
    s.h = halfTurn(hDeg);
    return s;
  }
  // The moon seen from the place: its geocentric vector in the frame of the local
  // meridian (x towards hour angle 0 on the equator, z to the pole) minus the observer's.
  const Real d = a.Position.DistanceKm;
  const Real x = d * sd.c * sh.c - p.rhoCosKm;
  const Real y = d * sd.c * sh.s;
  const Real z = d * sd.s - p.rhoSinKm;
  const Real dist = std::sqrt(x * x + y * y + z * z);
  const Real sinAlt = std::clamp((p.phi.s * z + p.phi.c * x) / dist, Real(-1), Real(1));
  const Real semidiameter = Fast::asinDeg(kMoonRadiusKm / dist);
  s.f = Fast::asinDeg(sinAlt) + semidiameter + kMoonHorizonRefraction;
  s.h = Fast::fpatan(y, x) * Fast::kDegPerRad;
  return s;
}

// Root of a sampled function between a (value fa) and b (value fb) of opposite signs;
// the function value is what value(sample) takes from a new sample. Secant steps
// through the last two points evaluated, kept inside the shrinking bracket (false
// position, then bisection, when a step would leave it); done when the next step
// would move the root by less than kEventTolerance, which is then taken without
// another evaluation.
template <typename Value>
Real refine(bool isSun, const Place& p, Real a, Real fa, Real b, Real fb, Value value) {
  Real x0 = a, f0 = fa;  // the point before the latest
  Real x1 = b, f1 = fb;  // the latest point
  for (int i = 0; i < 60; ++i) {
    Real x = f1 != f0 ? x1 - f1 * (x1 - x0) / (f1 - f0) : (a + b) / 2;
    if (!(x > a && x < b)) {
      x = b - fb * (b - a) / (fb - fa);  // fa and fb have opposite signs
      if (!(x > a && x < b))
        x = (a + b) / 2;
    }
    const Real fx = value(sampleAt(isSun, x, p));
    if (fx == 0 || b - a < kEventTolerance)
      return x;
    if ((fx < 0) == (fa < 0)) {
      a = x;
      fa = fx;
    } else {
      b = x;
      fb = fx;
    }
    x0 = x1;
    f0 = f1;
    x1 = x;
    f1 = fx;
    if (f1 != f0) {
      const Real next = f1 * (x1 - x0) / (f1 - f0);
      if (std::fabs(next) < kEventTolerance)
        return x1 - next;
    }
  }
  return x1;
}

constexpr int kMaxSamples = 12 * 4 + 1;  // up to four days of samples

TBodyDay searchDay(bool isSun, TDateTime dayStartUT, TDateTime dayEndUT, Real latitude,
                   Real longitude) {
  TBodyDay r;
  const Real start = dayStartUT;
  const Real length = Real(dayEndUT) - start;
  if (!(length > 0 && length <= 4)) {
    r.Failed = true;
    return r;
  }
  Place p = placeOf(latitude, longitude);
  p.nutation = TimeFunc::NutationAt(TTFromUT(static_cast<TDateTime>(start + length / 2)));
  const int n = std::max(2, static_cast<int>(std::ceil(length / kSampleStep - 1e-9L)));
  const Real step = length / n;
  Sample s[kMaxSamples];
  for (int k = 0; k <= n; ++k)
    s[k] = sampleAt(isSun, start + k * step, p);
  const auto clearance = [](const Sample& x) { return x.f; };
  const auto hourAngle = [](const Sample& x) { return x.h; };
  const Real end = dayEndUT;
  const auto keep = [&](std::optional<TDateTime>& slot, Real t) {
    if (!slot && t >= start && t < end)
      slot = static_cast<TDateTime>(t);
  };
  // A crossing of the rise/set altitude between two instants with known clearances.
  const auto crossing = [&](Real a, Real fa, Real b, Real fb) {
    const Real t = refine(isSun, p, a, fa, b, fb, clearance);
    keep(fa < 0 ? r.Rise : r.Set, t);
  };
  for (int k = 0; k < n; ++k) {
    const Real a = start + k * step, b = a + step;
    const Real fa = s[k].f, fb = s[k + 1].f;
    if ((fa < 0) != (fb < 0)) {
      crossing(a, fa, b, fb);
    } else {
      // Both ends on one side: a rise and a set inside the step show as an extremum of
      // the parabola through three samples reaching the other side.
      const int m = k == 0 ? 1 : k;  // middle sample of the three
      const Real y0 = s[m - 1].f, y1 = s[m].f, y2 = s[m + 1].f;
      const Real c2 = (y0 + y2) / 2 - y1;
      const Real c1 = (y2 - y0) / 2;
      if (c2 != 0) {
        const Real xe = -c1 / (2 * c2);  // in steps from sample m
        const Real te = start + (m + xe) * step;
        const Real ye = y1 + xe * (c1 + c2 * xe);
        const bool upside = fa >= 0;
        if (te > a && te < b && (upside ? ye < kGrazeMargin : ye > -kGrazeMargin)) {
          const Real fe = sampleAt(isSun, te, p).f;
          if ((fe < 0) != (fa < 0)) {
            crossing(a, fa, te, fe);
            crossing(te, fe, b, fb);
          }
        }
      }
    }
    // Upper meridian passage: the hour angle passes 0 going up (not the wrap at 180).
    const Real ha = s[k].h, hb = s[k + 1].h;
    if (ha < 0 && hb >= 0 && hb - ha < 180)
      keep(r.Transit, hb == 0 ? b : refine(isSun, p, a, ha, b, hb, hourAngle));
  }
  if (!r.Rise && !r.Set)
    r.AllDay = s[0].f >= 0 ? TAllDay::Up : TAllDay::Down;
  return r;
}

// Keeps the compiler from moving the guarded arithmetic across the reads of the
// floating-point exception flags (GCC does not honour FENV_ACCESS).
template <typename T>
inline void fenceValue(T& v) {
  asm volatile("" : "+m"(v) : : "memory");
}

TBodyDay guardedSearch(bool isSun, TDateTime dayStartUT, TDateTime dayEndUT, Real latitude,
                       Real longitude) {
  std::feclearexcept(kFloatErrors);
  fenceValue(latitude);
  fenceValue(longitude);
  TBodyDay r = searchDay(isSun, dayStartUT, dayEndUT, latitude, longitude);
  fenceValue(r);
  if (std::fetestexcept(kFloatErrors) != 0) {
    r = TBodyDay{};
    r.Failed = true;
  }
  std::feclearexcept(kFloatErrors);
  return r;
}

}  // namespace

TBodyDay SunDay(TDateTime DayStartUT, TDateTime DayEndUT, Real Latitude, Real Longitude) {
  return guardedSearch(true, DayStartUT, DayEndUT, Latitude, Longitude);
}

TBodyDay MoonDay(TDateTime DayStartUT, TDateTime DayEndUT, Real Latitude, Real Longitude) {
  return guardedSearch(false, DayStartUT, DayEndUT, Latitude, Longitude);
}

Real HorizonClearance(bool IsSun, TDateTime UT, Real Latitude, Real Longitude, Real* HourAngle) {
  Place p = placeOf(Latitude, Longitude);
  p.nutation = TimeFunc::NutationAt(TTFromUT(UT));
  const Sample s = sampleAt(IsSun, UT, p);
  if (HourAngle)
    *HourAngle = s.h;
  return s.f;
}

TDayInterval FixedOffsetDay(std::int32_t DaySerial, Real OffsetHours) {
  TDayInterval d;
  d.StartUT = static_cast<TDateTime>(Real(DaySerial) - OffsetHours / 24);
  d.EndUT = static_cast<TDateTime>(Real(DaySerial) + 1 - OffsetHours / 24);
  return d;
}

}  // namespace Precise
