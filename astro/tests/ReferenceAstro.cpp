// A plain evaluation of the astronomy formulas exactly as written: every sine and
// cosine through the C library's sinl/cosl of the reduced angle, every position
// recomputed where the formulas recompute it, nothing shared. Compiled into the
// agreement test only; the library's own routines are held against it.
#include "ReferenceAstro.h"

#include <cfenv>
#include <cmath>
#include <cstdint>
#include <limits>

#include "AstroTables.h"

namespace Reference {

using TimeFunc::TBodyPosition;

namespace {

constexpr Real kPi = 3.141592653589793238462643383279502884L;
constexpr Real kKmPerAU = 149597869;
constexpr TDateTime kGregorianStart = -115858;  // 1582-10-15
constexpr Real kGregorianStartJD = 2299160.5L;

Real RefTan(Real X) { return std::sin(X) / std::cos(X); }
Real RefArcTan2(Real Y, Real X) {
  if (X == 0)
    return Y > 0 ? kPi / 2 : (Y < 0 ? -kPi / 2 : 0);
  Real r = std::atan(Y / X);
  if (X < 0)
    r += kPi;
  return r;
}
Real RefArcSin(Real X) {
  if (X == 1)
    return kPi / 2;
  if (X == -1)
    return -kPi / 2;
  return std::atan(X / std::sqrt(1 - X * X));
}
Real RefArcCos(Real X) { return kPi / 2 - RefArcSin(X); }

}  // namespace

// ---- Angles --------------------------------------------------------------------

Real NormalizeAngle(Real A) {
  // k is A / 360 rounded to nearest, halves to even (the default rounding mode), held
  // as a 32-bit integer: 540 gives k = 2, so -180, then +360 = 180.
  const Real q = std::rint(A / 360);
  if (!(q >= -2147483648.0L && q <= 2147483647.0L)) {
    // No whole number of turns fits (or A is not a number): an invalid operation.
    std::feraiseexcept(FE_INVALID);
    return std::numeric_limits<Real>::quiet_NaN();
  }
  const std::int32_t k = static_cast<std::int32_t>(q);
  Real r = A - Real(360) * k;
  while (r < 0)
    r += 360;
  return r;
}

namespace {
inline Real toRadians(Real A) {
  return NormalizeAngle(A) * kPi * (Real(1) / 180);
}
}  // namespace

Real SinD(Real A) { return std::sin(toRadians(A)); }
Real CosD(Real A) { return std::cos(toRadians(A)); }
Real TanD(Real A) { return RefTan(toRadians(A)); }

Real ArcTan2D(Real Y, Real X) { return RefArcTan2(Y, X) * 180 / kPi; }
Real ArcSinD(Real X) { return RefArcSin(X) * 180 / kPi; }
Real ArcCosD(Real X) { return RefArcCos(X) * 180 / kPi; }
Real ArcTanD(Real X) { return std::atan(X) * 180 / kPi; }

// ---- Time scales ---------------------------------------------------------------

Real DateTimeToJD(TDateTime Value) {
  if (Value >= kGregorianStart)
    return Real(Value) + 2415018.5L;
  return 0;
}

TDateTime JDToDateTime(Real JD) {
  if (JD >= kGregorianStartJD)
    return static_cast<TDateTime>(JD - 2415018.5L);
  return 0;
}

Real SiderealTime(TDateTime Value) {
  const Real jd = DateTimeToJD(Value);
  const Real t = (jd - 2451545) / 36525;
  const Real theta = 280.46061837L + 360.98564736629L * (jd - 2451545) +
                     t * t * (0.000387933L - t / 38710000);
  return NormalizeAngle(theta);
}

// ---- Positions -----------------------------------------------------------------

namespace {
inline Real centuries(TDateTime Date) {
  return (DateTimeToJD(Date) - 2451545) / 36525;
}
}  // namespace

void ApparentEquatorial(TBodyPosition& P, TDateTime Date) {
  const Real t = centuries(Date);
  const Real t2 = t * t;
  const Real t3 = t2 * t;
  const Real omega = NormalizeAngle(125.04452L - 1934.136261L * t + 0.0020708L * t2 + t3 / 450000);
  const Real d = NormalizeAngle(297.85036L + 445267.11148L * t - 0.0019142L * t2 + t3 / 189474);
  const Real m = NormalizeAngle(357.52772L + 35999.05034L * t - 0.0001603L * t2 - t3 / 300000);
  const Real mp = NormalizeAngle(134.96298L + 477198.867398L * t + 0.0086972L * t2 + t3 / 56250);
  const Real f = NormalizeAngle(93.27191L + 483202.017538L * t - 0.0036825L * t2 + t3 / 327270);

  Real dpsi = 0, deps = 0;
  for (const auto& row : TimeFunc::Tables::kNutationTerms) {
    const Real arg = d * row.Mult[0] + m * row.Mult[1] + mp * row.Mult[2] + f * row.Mult[3] +
                     omega * row.Mult[4];
    dpsi += (row.SinConst + Real(row.SinTTenths) / 10 * t) * SinD(arg);
    deps += (row.CosConst + Real(row.CosTTenths) / 10 * t) * CosD(arg);
  }
  dpsi = dpsi * 0.0001L / 3600;
  deps = deps * 0.0001L / 3600;

  const Real eps0 = 84381.448L - 46.815L * t - 0.00059L * t2 + 0.001813L * t3;
  const Real eps = eps0 / 3600 + deps;

  P.Longitude = NormalizeAngle(P.Longitude + dpsi);
  const Real lambda = P.Longitude, beta = P.Latitude;
  P.RightAscension =
      ArcTan2D(SinD(lambda) * CosD(eps) - TanD(beta) * SinD(eps), CosD(lambda));
  P.Declination = ArcSinD(SinD(beta) * CosD(eps) + CosD(beta) * SinD(eps) * SinD(lambda));
}

void SunPosition(TBodyPosition& P, TDateTime Date) {
  const Real t = centuries(Date);
  const Real t2 = t * t;
  const Real t3 = t2 * t;
  const Real l0 = 280.46645L + 36000.76983L * t + 0.0003032L * t2;
  const Real m = 357.5291L + 35999.0503L * t - 0.0001559L * t2 - 0.00000048L * t3;
  const Real e = 0.016708617L - 0.000042037L * t - 0.0000001236L * t2;
  const Real c = (1.9146L - 0.004817L * t - 0.000014L * t2) * SinD(m) +
                 (0.019993L - 0.000101L * t) * SinD(2 * m) + 0.00029L * SinD(3 * m);
  const Real trueLong = NormalizeAngle(l0 + c);
  const Real nu = m + c;
  const Real r = 1.000001018L * (1 - e * e) / (1 + e * CosD(nu)) * kKmPerAU;
  const Real omega = 125.04452L - 1934.136261L * t + 0.0020708L * t2 + t3 / 450000;
  // Short-formula correction, then the annual aberration 20.4898" / R.
  P.Longitude = NormalizeAngle(trueLong - 0.00569L - 0.00478L * SinD(omega) -
                               (20.4898L / 3600) / (r / kKmPerAU));
  P.Latitude = 0;
  P.DistanceKm = r;
  Reference::ApparentEquatorial(P, Date);
}

Real SunDistance(TDateTime Date) {
  TBodyPosition p;
  Reference::SunPosition(p, Date);
  return p.DistanceKm / kKmPerAU;
}

void MoonPosition(TBodyPosition& P, TDateTime Date) {
  const Real t = centuries(Date);
  const Real t2 = t * t;
  const Real t3 = t2 * t;
  const Real t4 = t3 * t;
  const Real lp = 218.3164591L + 481267.88134236L * t - 0.0013268L * t2 + t3 / 538841 -
                  t4 / 65194000;
  const Real d = 297.8502042L + 445267.1115168L * t - 0.00163L * t2 + t3 / 545868 -
                 t4 / 113065000;
  const Real m = 357.5291092L + 35999.0502909L * t - 0.0001536L * t2 + t3 / 24490000;
  const Real mp = 134.9634114L + 477198.8676313L * t + 0.008997L * t2 + t3 / 69699 -
                  t4 / 14712000;
  const Real f = 93.2720993L + 483202.0175273L * t - 0.0034029L * t2 - t3 / 3526000 +
                 t4 / 863310000;
  const Real a1 = 119.75L + 131.849L * t;
  const Real a2 = 53.09L + 479264.29L * t;
  const Real a3 = 313.45L + 481266.484L * t;
  const Real e = 1 - 0.002516L * t - 0.0000074L * t2;
  const Real e2 = e * e;

  Real sl = 0, sr = 0, sb = 0;
  for (const auto& row : TimeFunc::Tables::kMoonLRTerms) {
    const Real arg = d * row.D + m * row.M + mp * row.Mp + f * row.F;
    Real tl = row.SigmaL * SinD(arg);
    Real tr = row.SigmaR * CosD(arg);
    if (row.M == 1 || row.M == -1) {
      tl *= e;
      tr *= e;
    } else if (row.M == 2 || row.M == -2) {
      tl *= e2;
      tr *= e2;
    }
    sl += tl;
    sr += tr;
  }
  for (const auto& row : TimeFunc::Tables::kMoonBTerms) {
    const Real arg = d * row.D + m * row.M + mp * row.Mp + f * row.F;
    Real tb = row.SigmaB * SinD(arg);
    if (row.M == 1 || row.M == -1)
      tb *= e;
    else if (row.M == 2 || row.M == -2)
      tb *= e2;
    sb += tb;
  }
  // Venus, Jupiter and the flattening of the earth.
  sl += 3958 * SinD(a1) + 1962 * SinD(lp - f) + 318 * SinD(a2);
  sb += -2235 * SinD(lp) + 382 * SinD(a3) + 175 * SinD(a1 - f) + 175 * SinD(a1 + f) +
        127 * SinD(lp - mp) - 115 * SinD(lp + mp);

  P.Longitude = lp + sl * 0.000001L;  // reduced by ApparentEquatorial
  P.Latitude = sb * 0.000001L;
  P.DistanceKm = 385000.56L + sr * 0.001L;
  Reference::ApparentEquatorial(P, Date);
}

void TopocentricCorrection(TBodyPosition& P, TDateTime Date, Real Latitude, Real Longitude,
                           Real Height) {
  const Real u = ArcTanD(0.99664719L * TanD(Latitude));
  const Real rhoSin = 0.99664719L * SinD(u) + (Height / 6378140) * SinD(Latitude);
  const Real rhoCos = CosD(u) + (Height / 6378140) * CosD(Latitude);
  // The distance is that of a fresh moon position at the same instant.
  const Real parallax = ArcSinD(SinD(Real(8.794L) / 3600) / (MoonDistance(Date) / kKmPerAU));
  P.Parallax = parallax;
  const Real h = SiderealTime(Date) - Longitude - P.RightAscension;  // not reduced
  const Real sinPi = SinD(parallax);
  const Real denom = CosD(P.Declination) - rhoCos * sinPi * CosD(h);
  const Real dAlpha = ArcTanD((-rhoCos * sinPi * SinD(h)) / denom);
  const Real delta = P.Declination;
  P.RightAscension = P.RightAscension + dAlpha;
  P.Declination = ArcTanD((SinD(delta) - rhoSin * sinPi) * CosD(dAlpha) / denom);
}

Real MoonDistance(TDateTime Date) {
  TBodyPosition p;
  Reference::MoonPosition(p, Date);
  return p.DistanceKm;
}

Real LunarPhaseAngle(TDateTime Date) {
  TBodyPosition s, mo;
  Reference::SunPosition(s, Date);
  Reference::MoonPosition(mo, Date);
  const Real psi = RefArcCos(CosD(mo.Latitude) * CosD(mo.Longitude - s.Longitude));
  const Real r = s.DistanceKm;
  // A plain arctangent of the quotient, folded into [0, 180) below.
  const Real i = std::atan(r * std::sin(psi) / (mo.DistanceKm - r * std::cos(psi)));
  Real deg = i * 180 / kPi;
  if (i < 0)
    deg += 180;
  if (NormalizeAngle(mo.Longitude - s.Longitude) > 180)
    return -deg;
  return deg;
}

Real MoonIllumination(TDateTime Date) {
  return (CosD(LunarPhaseAngle(Date)) + 1) * 0.5L;
}

// ---- Rise, transit, set --------------------------------------------------------

Real InterpolateAngle(Real Y1, Real Y2, Real Y3, Real N) {
  Real a = Y2 - Y1;
  Real b = Y3 - Y2;
  // A right ascension passing 0/360 between two days is carried across the wrap.
  if (a > 100) a -= 360;
  if (a < -100) a += 360;
  if (b > 100) b -= 360;
  if (b < -100) b += 360;
  const Real c = b - a;
  return Y2 + (N / 2) * (N * c + a + b);
}

namespace {

constexpr Real kSiderealRate = 360.985647L;  // degrees per day

struct SearchState {
  TBodyPosition pos[3];  // D0 - 1, D0, D0 + 1 at 0h UT
  Real theta0 = 0;       // mean sidereal time at Greenwich at D0
  Real latitude = 0;
  Real longitude = 0;    // west positive
  Real h0 = 0;           // standard altitude
};

Real RiseSetCorrection(const SearchState& s, int Kind, Real M) {
  const Real alpha = InterpolateAngle(s.pos[0].RightAscension, s.pos[1].RightAscension,
                                      s.pos[2].RightAscension, M);
  const Real delta =
      InterpolateAngle(s.pos[0].Declination, s.pos[1].Declination, s.pos[2].Declination, M);
  Real h = NormalizeAngle(s.theta0 + kSiderealRate * M - s.longitude - alpha);
  if (h > 180)
    h -= 360;
  const Real alt = ArcSinD(SinD(s.latitude) * SinD(delta) +
                           CosD(s.latitude) * CosD(delta) * CosD(h));
  if (Kind == 0)
    return -h / 360;
  if (Kind == 1 || Kind == 2)
    return (alt - s.h0) / (360 * CosD(delta) * CosD(s.latitude) * SinD(h));
  return 0;
}

// The fractional part keeping the sign, then into [0, 1).
inline Real reduceDayFraction(Real m) {
  m = m - std::trunc(m);
  if (m < 0)
    m += 1;
  return m;
}

constexpr int kFloatErrors = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW;

// Keeps the compiler from moving the arithmetic of the guarded block across the
// clear and the read of the floating-point exception flags (GCC does not honour
// FENV_ACCESS): at this point the value must be final and in memory, and it may have
// changed afterwards; the memory clobber orders the fence with the two library calls.
template <typename T>
inline void fenceValue(T& v) {
  asm volatile("" : "+m"(v) : : "memory");
}

struct DayFractions {
  Real m0 = 0, m1 = 0, m2 = 0;
};

// The guarded correction step: on any floating-point error all three fractions are 0.
DayFractions correctedFractions(SearchState& s, Real H0) {
  DayFractions r;
  Real hh0 = H0;
  std::feclearexcept(kFloatErrors);
  // Everything the block reads is taken as new from here on.
  fenceValue(s);
  fenceValue(hh0);
  Real m0 = (s.pos[1].RightAscension + s.longitude - s.theta0) / 360;
  Real m1 = m0 - hh0 / 360;
  Real m2 = m0 + hh0 / 360;
  m0 = reduceDayFraction(m0);
  m1 = reduceDayFraction(m1);
  m2 = reduceDayFraction(m2);
  m0 = m0 + RiseSetCorrection(s, 0, m0);
  m1 = m1 + RiseSetCorrection(s, 1, m1);
  m2 = m2 + RiseSetCorrection(s, 2, m2);
  fenceValue(m0);
  fenceValue(m1);
  fenceValue(m2);
  if (std::fetestexcept(kFloatErrors) == 0) {
    r.m0 = m0;
    r.m1 = m1;
    r.m2 = m2;
  }
  std::feclearexcept(kFloatErrors);
  return r;
}

void fillSearch(SearchState& s, bool IsSun, TDateTime Date, Real Latitude, Real Longitude,
                Real& D0) {
  s.latitude = Latitude;
  s.longitude = Longitude;
  if (IsSun) {
    s.h0 = -0.8333L;
  } else {
    // The horizon altitude uses the parallax at the full instant given.
    TBodyPosition p;
    Reference::MoonPosition(p, Date);
    Reference::TopocentricCorrection(p, Date, Latitude, Longitude, 0);
    s.h0 = 0.7275L * p.Parallax - Real(34) / 60;
  }
  D0 = std::floor(Real(Date));
  const TDateTime d0 = static_cast<TDateTime>(D0);
  s.theta0 = SiderealTime(d0);
  for (int i = 0; i < 3; ++i) {
    const TDateTime day = d0 + (i - 1);
    if (IsSun) {
      Reference::SunPosition(s.pos[i], day);
    } else {
      Reference::MoonPosition(s.pos[i], day);
      Reference::TopocentricCorrection(s.pos[i], day, Latitude, Longitude, 0);
    }
  }
}

Real hourAngleAtHorizon(const SearchState& s) {
  const Real cosH0 = (SinD(s.h0) - SinD(s.latitude) * SinD(s.pos[1].Declination)) /
                     (CosD(s.latitude) * CosD(s.pos[1].Declination));
  if (cosH0 < -1 || cosH0 > 1)
    return 0;  // neither rises nor sets: rise and set come out equal
  return ArcCosD(cosH0);
}

}  // namespace

TDateTime RiseTransitSet(bool IsSun, int Event, TDateTime Date, Real Latitude, Real Longitude) {
  if (Event < 0 || Event > 2)
    return 0;
  SearchState s;
  Real d0 = 0;
  fillSearch(s, IsSun, Date, Latitude, Longitude, d0);
  const DayFractions m = correctedFractions(s, hourAngleAtHorizon(s));
  switch (Event) {
    case TimeFunc::kEventRise: return static_cast<TDateTime>(d0 + m.m1);
    case TimeFunc::kEventSet: return static_cast<TDateTime>(d0 + m.m2);
    default: return static_cast<TDateTime>(d0 + m.m0);
  }
}

}  // namespace Reference
