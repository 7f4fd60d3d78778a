#include "PreciseAlmanac.h"

#include <algorithm>
#include <cfenv>
#include <cmath>

#include "DeltaT.h"
#include "FastMath.h"
#include "PlaceTrack.h"
#include "TimeFunc.h"

namespace Precise {
namespace {

using TimeFunc::Fast::SinCos;
namespace Fast = TimeFunc::Fast;
using namespace Track;

constexpr int kFloatErrors = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW;
/// The sampling step, days: two hours. A body's altitude over two steps is a parabola
/// to better than the margin below, so a rise and set in one step (a graze) is seen
/// through the extremum of the parabola; the hour angle moves ~30 degrees a step.
constexpr Real kSampleStep = Real(2) / 24;
/// An extremum predicted closer to the horizon than this (degrees) is evaluated.
constexpr Real kGrazeMargin = 0.1L;
// The same for the parabola through the samples' sines: the sine of the margin and a
// tenth more (within a few degrees of the horizon the parabolas through the sines and
// through the degrees predict extrema some 0.01 degree apart at most).
const Real kGrazeMarginSine =
    1.1L * TimeFunc::Fast::fsincos(kGrazeMargin * TimeFunc::Fast::kRadPerDeg).s;

inline Real halfTurn(Real a) {
  Real r = Fast::normalizeDeg(a);
  if (r > 180)
    r -= 360;
  return r;
}

struct Sample {
  Real f = 0;  // clearance above the rise/set altitude, degrees (when asked for)
  Real g = 0;  // the same in sines: sin(altitude) - sin(rise/set altitude), same sign
  // The local hour angle, (-180, 180], is the angle of (hx, hy): computed only where
  // a transit is looked for (hourAngle below); negative exactly when hy is.
  Real hx = 1;
  Real hy = 0;
};

Real hourAngle(const Sample& s) { return Fast::fpatan(s.hy, s.hx) * Fast::kDegPerRad; }

// sin and cos of the moon's horizon refraction, and the sine of the sun's standard
// altitude.
const SinCos kMoonRefraction = Fast::fsincos(kMoonHorizonRefraction * Fast::kRadPerDeg);
const Real kSinSunStandardAltitude = Fast::fsincos(kSunStandardAltitude * Fast::kRadPerDeg).s;

// The moon's clearance in sines: the upper limb h0 = -(semidiameter + refraction) at
// the topocentric distance, sin h0 = -(R/dist cos(ref) + sqrt(1 - (R/dist)^2) sin(ref)).
inline Real moonClearanceSine(Real sinAlt, Real dist) {
  const Real q = kMoonRadiusKm / dist;
  const SinCos& r = kMoonRefraction;
  return sinAlt + q * r.c + std::sqrt(1 - q * q) * r.s;
}

// Clearance in sines (and in degrees when asked for) and hour angle for the body's
// place e.
Sample sampleOf(bool isSun, const Equatorial& e, const Observer& p, bool degrees = false) {
  const Real hDeg = GeocentricHourAngle(e, p);
  const SinCos sh = Fast::sincosDeg(hDeg);
  const SinCos sd = Fast::sincosDeg(e.declination);
  Sample s;
  if (isSun) {
    const Real sinAlt = std::clamp(p.phi.s * sd.s + p.phi.c * sd.c * sh.c, Real(-1), Real(1));
    if (degrees) s.f = Fast::asinDeg(sinAlt) - kSunStandardAltitude;
    s.g = sinAlt - kSinSunStandardAltitude;
    s.hx = sh.c;
    s.hy = sh.s;
    return s;
  }
  const Topocentric v = TopocentricOf(e, sh, sd, p);
  const Real dist = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
  const Real sinAlt = std::clamp((p.phi.s * v.z + p.phi.c * v.x) / dist, Real(-1), Real(1));
  if (degrees) {
    // The semidiameter's arcsine by its series (R/dist < 0.005: the first term left
    // out, 35 q^9 / 1152, is below 1e-22).
    const Real q = kMoonRadiusKm / dist, q2 = q * q;
    const Real semidiameter =
        q * (1 + q2 * (Real(1) / 6 + q2 * (Real(3) / 40 + q2 * (Real(5) / 112)))) *
        Fast::kDegPerRad;
    s.f = Fast::asinDeg(sinAlt) + semidiameter + kMoonHorizonRefraction;
  }
  s.g = moonClearanceSine(sinAlt, dist);
  s.hx = v.x;
  s.hy = v.y;
  return s;
}

// Sample::g alone, for the root search.
Real clearanceSineOf(bool isSun, const Equatorial& e, const Observer& p) {
  const SinCos sh = Fast::sincosDeg(GeocentricHourAngle(e, p));
  const SinCos sd = Fast::sincosDeg(e.declination);
  if (isSun)
    return std::clamp(p.phi.s * sd.s + p.phi.c * sd.c * sh.c, Real(-1), Real(1)) -
           kSinSunStandardAltitude;
  const Topocentric v = TopocentricOf(e, sh, sd, p);
  const Real dist = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
  const Real sinAlt = std::clamp((p.phi.s * v.z + p.phi.c * v.x) / dist, Real(-1), Real(1));
  return moonClearanceSine(sinAlt, dist);
}

// Sample::h alone, for the root search.
Real hourAngleOf(bool isSun, const Equatorial& e, const Observer& p) {
  const Real hDeg = GeocentricHourAngle(e, p);
  if (isSun) return halfTurn(hDeg);
  const Topocentric v = TopocentricOf(e, Fast::sincosDeg(hDeg), Fast::sincosDeg(e.declination), p);
  return Fast::fpatan(v.y, v.x) * Fast::kDegPerRad;
}

Sample sampleAt(bool isSun, Real ut, const Observer& p, const PlaceTrack& track) {
  return sampleOf(isSun, track.At(ut), p);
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
  const Observer p = ObserverAt(latitude, longitude);
  const PlaceTrack track = TrackOf(isSun, start, length);
  const int n = std::max(2, static_cast<int>(std::ceil(length / kSampleStep - 1e-9L)));
  const Real step = length / n;
  Sample s[kMaxSamples];
  for (int k = 0; k <= n; ++k) s[k] = sampleAt(isSun, start + k * step, p, track);
  const auto clearance = [&](Real t) { return clearanceSineOf(isSun, track.At(t), p); };
  const auto hourAngleAt = [&](Real t) { return hourAngleOf(isSun, track.At(t), p); };
  const Real end = dayEndUT;
  const auto keep = [&](std::optional<TDateTime>& slot, Real t) {
    if (!slot && t >= start && t < end)
      slot = static_cast<TDateTime>(t);
  };
  // A crossing of the rise/set altitude between two instants with known clearances
  // (in sines).
  const auto crossing = [&](Real a, Real ga, Real b, Real gb) {
    const Real t = Refine(a, ga, b, gb, clearance);
    keep(ga < 0 ? r.Rise : r.Set, t);
  };
  for (int k = 0; k < n; ++k) {
    const Real a = start + k * step, b = a + step;
    const Real ga = s[k].g, gb = s[k + 1].g;
    if ((ga < 0) != (gb < 0)) {
      crossing(a, ga, b, gb);
    } else {
      // Both ends on one side: a rise and a set inside the step show as an extremum of
      // the parabola through three samples reaching the other side.
      const int m = k == 0 ? 1 : k;  // middle sample of the three
      const Real y0 = s[m - 1].g, y1 = s[m].g, y2 = s[m + 1].g;
      const Real c2 = (y0 + y2) / 2 - y1;
      const Real c1 = (y2 - y0) / 2;
      if (c2 != 0) {
        const Real xe = -c1 / (2 * c2);  // in steps from sample m
        const Real te = start + (m + xe) * step;
        const Real ye = y1 + xe * (c1 + c2 * xe);
        const bool upside = ga >= 0;
        if (te > a && te < b && (upside ? ye < kGrazeMarginSine : ye > -kGrazeMarginSine)) {
          const Real ge = sampleAt(isSun, te, p, track).g;
          if ((ge < 0) != (ga < 0)) {
            crossing(a, ga, te, ge);
            crossing(te, ge, b, gb);
          }
        }
      }
    }
    // Upper meridian passage: the hour angle passes 0 going up (not the wrap at 180).
    if (s[k].hy < 0 && !(s[k + 1].hy < 0)) {
      const Real ha = hourAngle(s[k]), hb = hourAngle(s[k + 1]);
      if (ha < 0 && hb >= 0 && hb - ha < 180)
        keep(r.Transit, hb == 0 ? b : Refine(a, ha, b, hb, hourAngleAt));
    }
  }
  if (!r.Rise && !r.Set) r.AllDay = s[0].g >= 0 ? TAllDay::Up : TAllDay::Down;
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
  const Sample s = sampleOf(IsSun, EquatorialNow(IsSun, UT), ObserverAt(Latitude, Longitude), true);
  if (HourAngle) *HourAngle = hourAngle(s);
  return s.f;
}

TDayInterval FixedOffsetDay(std::int32_t DaySerial, Real OffsetHours) {
  TDayInterval d;
  d.StartUT = static_cast<TDateTime>(Real(DaySerial) - OffsetHours / 24);
  d.EndUT = static_cast<TDateTime>(Real(DaySerial) + 1 - OffsetHours / 24);
  return d;
}

}  // namespace Precise
