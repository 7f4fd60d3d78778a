#include "TimeFunc.h"

#include <cfenv>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <iterator>
#include <limits>
#include <utility>

#include "AstroTables.h"
#include "FastMath.h"
#include "DateCore.h"
#include "MyMath.h"

namespace TimeFunc {
namespace {

constexpr Real kPi = 3.141592653589793238462643383279502884L;
constexpr Real kKmPerAU = 149597869;

// ---- Machine time zone ---------------------------------------------------------

class LocalTimeSource final : public ITimeZoneSource {
public:
  int BiasMinutes() const override {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    if (localtime_r(&now, &tm) == nullptr || tm.tm_isdst < 0)
      return 0;  // the C library knows neither standard nor daylight time
    // tm_gmtoff is local minus UTC in seconds, daylight time included.
    return static_cast<int>(-tm.tm_gmtoff / 60);
  }
};

const LocalTimeSource kLocalTimeSource;
const ITimeZoneSource* g_timeZoneSource = nullptr;

// 1582-10-15 0h, the first day of the Gregorian calendar, as a date-time value.
constexpr TDateTime kGregorianStart = -115858;
constexpr Real kGregorianStartJD = 2299160.5L;

}  // namespace

void SetTimeZoneSource(const ITimeZoneSource* Source) {
  g_timeZoneSource = Source;
}

int TimeZoneBias() {
  return (g_timeZoneSource ? g_timeZoneSource : &kLocalTimeSource)->BiasMinutes();
}

TDateTime UtcToLocal(TDateTime Value) {
  return static_cast<TDateTime>(Real(Value) - Real(TimeZoneBias()) / 1440);
}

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

Real SinD(Real A) { return Fast::sincosDeg(A).s; }
Real CosD(Real A) { return Fast::sincosDeg(A).c; }
Real TanD(Real A) {
  const Fast::SinCos x = Fast::sincosDeg(A);
  return x.s / x.c;
}

Real ArcTan2D(Real Y, Real X) { return MyMath::ArcTan2(Y, X) * 180 / kPi; }
Real ArcSinD(Real X) { return MyMath::ArcSin(X) * 180 / kPi; }
Real ArcCosD(Real X) { return MyMath::ArcCos(X) * 180 / kPi; }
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

namespace {

inline Real siderealFromJD(Real jd) {
  const Real t = (jd - 2451545) / 36525;
  const Real theta = 280.46061837L + 360.98564736629L * (jd - 2451545) +
                     t * t * (0.000387933L - t / 38710000);
  return Fast::normalizeDeg(theta);
}

}  // namespace

Real SiderealTime(TDateTime Value) {
  return siderealFromJD(DateTimeToJD(Value));
}

// ---- Positions -----------------------------------------------------------------
//
// The series are evaluated as written, with two changes that only move the last
// bits: the sines and cosines of the multiple arguments (D d + M m + ...) come from
// those of the fundamental arguments by angle addition, and every quantity that the
// routines would compute twice for one instant (the nutation, the moon's distance) is
// computed once. Tests hold these against a plain evaluation of the formulas.

namespace {

using Fast::SinCos;

inline Real centuries(TDateTime Date) {
  return (DateTimeToJD(Date) - 2451545) / 36525;
}

// Multiples 0..N of one angle by angle addition; negative multiples are conjugates.
template <int N>
struct Multiples {
  SinCos e[N + 1];
  explicit Multiples(const SinCos& one) {
    e[0] = {0, 1};
    e[1] = one;
    for (int k = 2; k <= N; ++k)
      e[k] = e[k - 1] * one;
  }
};

template <int K, int N>
inline SinCos factor(const Multiples<N>& m) {
  static_assert(K >= -N && K <= N);
  if constexpr (K > 0)
    return m.e[K];
  else
    return Fast::conj(m.e[-K]);
}

// Multiplies the product so far by the factor of multiplier K (nothing for K = 0).
template <bool Started, int K, int N>
inline SinCos step(const SinCos& z, const Multiples<N>& m) {
  if constexpr (K == 0)
    return z;
  else if constexpr (!Started)
    return factor<K>(m);
  else
    return z * factor<K>(m);
}

// ---- Nutation (31 terms) and the conversion to equatorial ----------------------

struct NutationArgs {
  Multiples<2> d, m, mp, f, omega;
};

template <std::size_t I>
inline void nutationTerm(const NutationArgs& a, Real t, Real& dpsi, Real& deps) {
  constexpr auto& row = Tables::kNutationTerms[I];
  // Mult holds small signed multipliers (int8_t), not characters.
  // NOLINTBEGIN(bugprone-signed-char-misuse)
  constexpr int kd = row.Mult[0], km = row.Mult[1], kmp = row.Mult[2], kf = row.Mult[3],
                ko = row.Mult[4];
  // NOLINTEND(bugprone-signed-char-misuse)
  SinCos z{0, 1};
  z = step<false, kd>(z, a.d);
  z = step<(kd != 0), km>(z, a.m);
  z = step<(kd != 0 || km != 0), kmp>(z, a.mp);
  z = step<(kd != 0 || km != 0 || kmp != 0), kf>(z, a.f);
  z = step<(kd != 0 || km != 0 || kmp != 0 || kf != 0), ko>(z, a.omega);
  if constexpr (row.SinTTenths != 0)
    dpsi += (row.SinConst + Real(row.SinTTenths) / 10 * t) * z.s;
  else
    dpsi += Real(row.SinConst) * z.s;
  if constexpr (row.CosTTenths != 0)
    deps += (row.CosConst + Real(row.CosTTenths) / 10 * t) * z.c;
  else if constexpr (row.CosConst != 0)
    deps += Real(row.CosConst) * z.c;
}

template <std::size_t... I>
inline void nutationSeries(const NutationArgs& a, Real t, Real& dpsi, Real& deps,
                           std::index_sequence<I...>) {
  (nutationTerm<I>(a, t, dpsi, deps), ...);
}

// What one instant contributes to every apparent place: the nutation in longitude
// and the true obliquity (degrees), and the moon's node for the sun's correction.
struct Nutation {
  Real dpsi = 0;
  Real eps = 0;
  SinCos omega{0, 1};  // of the node longitude of the nutation's arguments
};

// Longitude of the moon's ascending node, degrees (not reduced).
inline Real nodeLongitude(Real t) {
  const Real t2 = t * t;
  const Real t3 = t2 * t;
  return 125.04452L - 1934.136261L * t + 0.0020708L * t2 + t3 / 450000;
}

Nutation nutationAt(Real t) {
  const Real t2 = t * t;
  const Real t3 = t2 * t;
  const Real omega = nodeLongitude(t);
  const Real d = 297.85036L + 445267.11148L * t - 0.0019142L * t2 + t3 / 189474;
  const Real m = 357.52772L + 35999.05034L * t - 0.0001603L * t2 - t3 / 300000;
  const Real mp = 134.96298L + 477198.867398L * t + 0.0086972L * t2 + t3 / 56250;
  const Real f = 93.27191L + 483202.017538L * t - 0.0036825L * t2 + t3 / 327270;
  const SinCos so = Fast::sincosDeg(omega);
  const NutationArgs a{Multiples<2>(Fast::sincosDeg(d)), Multiples<2>(Fast::sincosDeg(m)),
                       Multiples<2>(Fast::sincosDeg(mp)), Multiples<2>(Fast::sincosDeg(f)),
                       Multiples<2>(so)};
  Real dpsi = 0, deps = 0;
  nutationSeries(a, t, dpsi, deps, std::make_index_sequence<std::size(Tables::kNutationTerms)>());
  Nutation n;
  n.dpsi = dpsi * 0.0001L / 3600;
  const Real eps0 = 84381.448L - 46.815L * t - 0.00059L * t2 + 0.001813L * t3;
  n.eps = eps0 / 3600 + deps * 0.0001L / 3600;
  n.omega = so;
  return n;
}

void applyNutation(TBodyPosition& P, const Nutation& n) {
  P.Longitude = Fast::normalizeDeg(P.Longitude + n.dpsi);
  const SinCos l = Fast::sincosDeg(P.Longitude);
  const SinCos e = Fast::sincosDeg(n.eps);
  // The sun's latitude is exactly 0, whose sine and cosine are exactly 0 and 1.
  const SinCos b = P.Latitude == 0 ? SinCos{0, 1} : Fast::sincosDeg(P.Latitude);
  P.RightAscension = Fast::atan2Deg(l.s * e.c - b.s / b.c * e.s, l.c);
  P.Declination = Fast::asinDeg(b.s * e.c + b.c * e.s * l.s);
}

// ---- Sun -----------------------------------------------------------------------

// The sun's longitude before the nutation (reduced), beta = 0 and the distance; omega
// is the node longitude of the nutation's arguments (the same polynomial).
void sunEcliptic(TBodyPosition& P, Real t, const SinCos& omega) {
  const Real t2 = t * t;
  const Real t3 = t2 * t;
  const Real l0 = 280.46645L + 36000.76983L * t + 0.0003032L * t2;
  const Real m = 357.5291L + 35999.0503L * t - 0.0001559L * t2 - 0.00000048L * t3;
  const Real e = 0.016708617L - 0.000042037L * t - 0.0000001236L * t2;
  const SinCos m1 = Fast::sincosDeg(m);
  const SinCos m2 = m1 * m1;
  const SinCos m3 = m2 * m1;
  const Real c = (1.9146L - 0.004817L * t - 0.000014L * t2) * m1.s +
                 (0.019993L - 0.000101L * t) * m2.s + 0.00029L * m3.s;
  const Real trueLong = Fast::normalizeDeg(l0 + c);
  const Real nu = m + c;
  const Real r = 1.000001018L * (1 - e * e) / (1 + e * Fast::sincosDeg(nu).c) * kKmPerAU;
  P.Longitude = Fast::normalizeDeg(trueLong - 0.00569L - 0.00478L * omega.s -
                                   (20.4898L / 3600) / (r / kKmPerAU));
  P.Latitude = 0;
  P.DistanceKm = r;
}

void sunAt(TBodyPosition& P, Real t, const Nutation& n) {
  sunEcliptic(P, t, n.omega);
  applyNutation(P, n);
}

// ---- Moon ----------------------------------------------------------------------

struct MoonArgs {
  Multiples<4> d;
  Multiples<2> m;
  Multiples<4> mp;
  Multiples<3> f;
  Real e, e2;
};

template <int D, int M, int Mp, int F>
inline SinCos moonArg(const MoonArgs& a) {
  SinCos z{0, 1};
  z = step<false, D>(z, a.d);
  z = step<(D != 0), M>(z, a.m);
  z = step<(D != 0 || M != 0), Mp>(z, a.mp);
  z = step<(D != 0 || M != 0 || Mp != 0), F>(z, a.f);
  return z;
}

template <int M>
inline Real eccentricityFactor(Real v, const MoonArgs& a) {
  if constexpr (M == 1 || M == -1)
    return v * a.e;
  else if constexpr (M == 2 || M == -2)
    return v * a.e2;
  else
    return v;
}

template <bool WithLongitude, std::size_t I>
inline void lrTerm(const MoonArgs& a, Real& sl, Real& sr) {
  constexpr auto& row = Tables::kMoonLRTerms[I];
  const SinCos z = moonArg<row.D, row.M, row.Mp, row.F>(a);
  if constexpr (WithLongitude && row.SigmaL != 0)
    sl += eccentricityFactor<row.M>(row.SigmaL * z.s, a);
  if constexpr (row.SigmaR != 0)
    sr += eccentricityFactor<row.M>(row.SigmaR * z.c, a);
}

template <bool WithLongitude, std::size_t... I>
inline void lrSeries(const MoonArgs& a, Real& sl, Real& sr, std::index_sequence<I...>) {
  (lrTerm<WithLongitude, I>(a, sl, sr), ...);
}

template <std::size_t I>
inline void bTerm(const MoonArgs& a, Real& sb) {
  constexpr auto& row = Tables::kMoonBTerms[I];
  const SinCos z = moonArg<row.D, row.M, row.Mp, row.F>(a);
  sb += eccentricityFactor<row.M>(row.SigmaB * z.s, a);
}

template <std::size_t... I>
inline void bSeries(const MoonArgs& a, Real& sb, std::index_sequence<I...>) {
  (bTerm<I>(a, sb), ...);
}

struct MoonElements {
  Real lp, d, m, mp, f, a1, a2, a3, e;
};

inline MoonElements moonElements(Real t) {
  const Real t2 = t * t;
  const Real t3 = t2 * t;
  const Real t4 = t3 * t;
  MoonElements x;
  x.lp = 218.3164591L + 481267.88134236L * t - 0.0013268L * t2 + t3 / 538841 - t4 / 65194000;
  x.d = 297.8502042L + 445267.1115168L * t - 0.00163L * t2 + t3 / 545868 - t4 / 113065000;
  x.m = 357.5291092L + 35999.0502909L * t - 0.0001536L * t2 + t3 / 24490000;
  x.mp = 134.9634114L + 477198.8676313L * t + 0.008997L * t2 + t3 / 69699 - t4 / 14712000;
  x.f = 93.2720993L + 483202.0175273L * t - 0.0034029L * t2 - t3 / 3526000 + t4 / 863310000;
  x.a1 = 119.75L + 131.849L * t;
  x.a2 = 53.09L + 479264.29L * t;
  x.a3 = 313.45L + 481266.484L * t;
  x.e = 1 - 0.002516L * t - 0.0000074L * t2;
  return x;
}

constexpr auto kLRIndex = std::make_index_sequence<std::size(Tables::kMoonLRTerms)>();
constexpr auto kBIndex = std::make_index_sequence<std::size(Tables::kMoonBTerms)>();

// The distance alone: the cosine series of the distance table.
Real moonDistanceAt(Real t) {
  const MoonElements x = moonElements(t);
  const MoonArgs a{Multiples<4>(Fast::sincosDeg(x.d)), Multiples<2>(Fast::sincosDeg(x.m)),
                   Multiples<4>(Fast::sincosDeg(x.mp)), Multiples<3>(Fast::sincosDeg(x.f)), x.e,
                   x.e * x.e};
  Real sl = 0, sr = 0;
  lrSeries<false>(a, sl, sr, kLRIndex);
  return 385000.56L + sr * 0.001L;
}

// lambda (not reduced), beta and Delta.
void moonGeocentric(TBodyPosition& P, Real t) {
  const MoonElements x = moonElements(t);
  const SinCos sf = Fast::sincosDeg(x.f);
  const SinCos smp = Fast::sincosDeg(x.mp);
  const MoonArgs a{Multiples<4>(Fast::sincosDeg(x.d)), Multiples<2>(Fast::sincosDeg(x.m)),
                   Multiples<4>(smp), Multiples<3>(sf), x.e, x.e * x.e};
  Real sl = 0, sr = 0, sb = 0;
  lrSeries<true>(a, sl, sr, kLRIndex);
  bSeries(a, sb, kBIndex);
  // Venus, Jupiter and the flattening of the earth.
  const SinCos a1 = Fast::sincosDeg(x.a1);
  const SinCos lp = Fast::sincosDeg(x.lp);
  sl += 3958 * a1.s + 1962 * (lp * Fast::conj(sf)).s + 318 * Fast::sincosDeg(x.a2).s;
  sb += -2235 * lp.s + 382 * Fast::sincosDeg(x.a3).s + 175 * (a1 * Fast::conj(sf)).s +
        175 * (a1 * sf).s + 127 * (lp * Fast::conj(smp)).s - 115 * (lp * smp).s;
  P.Longitude = x.lp + sl * 0.000001L;  // reduced with the nutation
  P.Latitude = sb * 0.000001L;
  P.DistanceKm = 385000.56L + sr * 0.001L;
}

void moonAt(TBodyPosition& P, Real t) {
  moonGeocentric(P, t);
  applyNutation(P, nutationAt(t));
}

// sin(8.794"), the sun's horizontal parallax at one astronomical unit; the compiler
// folds it to a constant.
inline Real sinSolarParallax() {
  return std::sin((8.794L / 3600) * kPi * (Real(1) / 180));
}

inline Real parallaxFromDistance(Real distanceKm) {
  return Fast::asinDeg(sinSolarParallax() / (distanceKm / kKmPerAU));
}

// The observer's geocentric place, rho sin phi' and rho cos phi'.
struct Observer {
  Real rhoSin = 0;
  Real rhoCos = 0;
};

Observer observerAt(Real latitude, Real height) {
  const SinCos phi = Fast::sincosDeg(latitude);
  const SinCos u = Fast::sincosDeg(Fast::atanDeg(0.99664719L * (phi.s / phi.c)));
  Observer o;
  o.rhoSin = 0.99664719L * u.s + (height / 6378140) * phi.s;
  o.rhoCos = u.c + (height / 6378140) * phi.c;
  return o;
}

// The topocentric step for a position whose distance at this instant is known.
void topocentric(TBodyPosition& P, Real jd, const Observer& o, Real longitude, Real distanceKm) {
  const Real parallax = parallaxFromDistance(distanceKm);
  P.Parallax = parallax;
  const Real h = siderealFromJD(jd) - longitude - P.RightAscension;  // not reduced
  const Real sinPi = Fast::sincosDeg(parallax).s;
  const SinCos sh = Fast::sincosDeg(h);
  const SinCos sd = Fast::sincosDeg(P.Declination);
  const Real denom = sd.c - o.rhoCos * sinPi * sh.c;
  const Real dAlpha = Fast::atanDeg((-o.rhoCos * sinPi * sh.s) / denom);
  P.RightAscension = P.RightAscension + dAlpha;
  P.Declination = Fast::atanDeg((sd.s - o.rhoSin * sinPi) * Fast::sincosDeg(dAlpha).c / denom);
}

}  // namespace

void ApparentEquatorial(TBodyPosition& P, TDateTime Date) {
  applyNutation(P, nutationAt(centuries(Date)));
}

void SunPosition(TBodyPosition& P, TDateTime Date) {
  const Real t = centuries(Date);
  sunAt(P, t, nutationAt(t));
}

Real SunDistance(TDateTime Date) {
  // The distance does not depend on the nutation or the equatorial conversion.
  const Real t = centuries(Date);
  TBodyPosition p;
  sunEcliptic(p, t, Fast::sincosDeg(nodeLongitude(t)));
  return p.DistanceKm / kKmPerAU;
}

void MoonPosition(TBodyPosition& P, TDateTime Date) {
  moonAt(P, centuries(Date));
}

void TopocentricCorrection(TBodyPosition& P, TDateTime Date, Real Latitude, Real Longitude,
                           Real Height) {
  // P's own distance is not trusted: the parallax is that of the moon at Date.
  const Real jd = DateTimeToJD(Date);
  topocentric(P, jd, observerAt(Latitude, Height), Longitude, moonDistanceAt((jd - 2451545) / 36525));
}

Real MoonDistance(TDateTime Date) {
  return moonDistanceAt(centuries(Date));
}

Real LunarPhaseAngle(TDateTime Date) {
  // Only the difference of the two apparent longitudes, the moon's latitude and the
  // two distances enter. The nutation in longitude is added to both longitudes and
  // cancels in their difference (every use of it below is modulo 360), so neither it
  // nor the right ascensions and declinations are computed here.
  const Real t = centuries(Date);
  TBodyPosition s, mo;
  sunEcliptic(s, t, Fast::sincosDeg(nodeLongitude(t)));
  moonGeocentric(mo, t);
  const Real psi = MyMath::ArcCos(Fast::sincosDeg(mo.Latitude).c *
                                  Fast::sincosDeg(mo.Longitude - s.Longitude).c);
  const Real r = s.DistanceKm;
  const SinCos sp = Fast::fsincos(psi);
  // A plain arctangent of the quotient, folded into [0, 180) below.
  const Real i = Fast::fpatan(r * sp.s / (mo.DistanceKm - r * sp.c), 1);
  Real deg = i * 180 / kPi;
  if (i < 0)
    deg += 180;
  if (Fast::normalizeDeg(mo.Longitude - s.Longitude) > 180)
    return -deg;
  return deg;
}

Real MoonIllumination(TDateTime Date) {
  return (Fast::sincosDeg(LunarPhaseAngle(Date)).c + 1) * 0.5L;
}

// ---- Apparent places at a dynamical instant -------------------------------------

namespace {

// The apparent place of an ecliptic position (lambda before the nutation) with the
// nutation it was given.
TApparentPlace apparent(const TBodyPosition& ecliptic, const Nutation& n) {
  TApparentPlace a;
  a.Position = ecliptic;
  applyNutation(a.Position, n);
  a.NutationLongitude = n.dpsi;
  a.TrueObliquity = n.eps;
  return a;
}

TApparentPlace sunApparent(Real t, const Nutation& n) {
  TBodyPosition p;
  sunEcliptic(p, t, n.omega);
  // sunEcliptic's longitude carries the book's short form of nutation and aberration
  // (-0.00569 - 0.00478 sin omega); removing it leaves the aberration term alone,
  // and apparent() adds the full nutation once.
  p.Longitude = Fast::normalizeDeg(p.Longitude + 0.00569L + 0.00478L * n.omega.s);
  return apparent(p, n);
}

TApparentPlace moonApparent(Real t, const Nutation& n) {
  TBodyPosition p;
  moonGeocentric(p, t);
  return apparent(p, n);
}

// The nutation handed in from outside; the node's sine and cosine are those of the
// instant (sunEcliptic's short form uses them and SunApparentPlace removes it again).
Nutation givenNutation(Real t, const TNutationValues& v) {
  Nutation n;
  n.dpsi = v.DeltaPsi;
  n.eps = v.TrueObliquity;
  n.omega = Fast::sincosDeg(nodeLongitude(t));
  return n;
}

}  // namespace

TApparentPlace SunApparentPlace(TDateTime TT) {
  const Real t = centuries(TT);
  return sunApparent(t, nutationAt(t));
}

TApparentPlace MoonApparentPlace(TDateTime TT) {
  const Real t = centuries(TT);
  return moonApparent(t, nutationAt(t));
}

TNutationValues NutationAt(TDateTime TT) {
  const Nutation n = nutationAt(centuries(TT));
  return {n.dpsi, n.eps};
}

TApparentPlace SunApparentPlace(TDateTime TT, const TNutationValues& N) {
  const Real t = centuries(TT);
  return sunApparent(t, givenNutation(t, N));
}

TApparentPlace MoonApparentPlace(TDateTime TT, const TNutationValues& N) {
  const Real t = centuries(TT);
  return moonApparent(t, givenNutation(t, N));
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
  SinCos phi{0, 1};      // of the latitude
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
  const SinCos sd = Fast::sincosDeg(delta);
  const SinCos sh = Fast::sincosDeg(h);
  const Real alt = Fast::asinDeg(s.phi.s * sd.s + s.phi.c * sd.c * sh.c);
  if (Kind == 0)
    return -h / 360;
  if (Kind == 1 || Kind == 2)
    return (alt - s.h0) / (360 * sd.c * s.phi.c * sh.s);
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

// Positions of the three days, sidereal time and horizon altitude. Each position is
// computed once: the moon's horizon altitude needs only the distance at Date, and
// the topocentric step of a day position reuses the distance that position has.
void fillSearch(SearchState& s, bool IsSun, TDateTime Date, Real Latitude, Real Longitude,
                Real& D0, TDayPositionCache* Cache = nullptr) {
  s.latitude = Latitude;
  s.phi = Fast::sincosDeg(Latitude);
  s.longitude = Longitude;
  D0 = std::floor(Real(Date));
  const TDateTime d0 = static_cast<TDateTime>(D0);
  s.theta0 = SiderealTime(d0);
  if (IsSun) {
    s.h0 = -0.8333L;
    for (int i = 0; i < 3; ++i) {
      const TDateTime day = d0 + (i - 1);
      if (const TBodyPosition* known = Cache ? Cache->Find(true, day, Latitude, Longitude) : nullptr) {
        s.pos[i] = *known;
        continue;
      }
      const Real t = centuries(day);
      sunAt(s.pos[i], t, nutationAt(t));
      if (Cache) Cache->Put(true, day, Latitude, Longitude, s.pos[i]);
    }
    return;
  }
  // The horizon altitude uses the parallax at the full instant given.
  s.h0 = 0.7275L * parallaxFromDistance(moonDistanceAt(centuries(Date))) - Real(34) / 60;
  const Observer o = observerAt(Latitude, 0);
  for (int i = 0; i < 3; ++i) {
    const TDateTime day = d0 + (i - 1);
    if (const TBodyPosition* known = Cache ? Cache->Find(false, day, Latitude, Longitude) : nullptr) {
      s.pos[i] = *known;
      continue;
    }
    const Real jd = DateTimeToJD(day);
    moonAt(s.pos[i], (jd - 2451545) / 36525);
    topocentric(s.pos[i], jd, o, Longitude, s.pos[i].DistanceKm);
    if (Cache) Cache->Put(false, day, Latitude, Longitude, s.pos[i]);
  }
}

Real hourAngleAtHorizon(const SearchState& s) {
  const SinCos d2 = Fast::sincosDeg(s.pos[1].Declination);
  const Real cosH0 = (Fast::sincosDeg(s.h0).s - s.phi.s * d2.s) / (s.phi.c * d2.c);
  if (cosH0 < -1 || cosH0 > 1)
    return 0;  // neither rises nor sets: rise and set come out equal
  return ArcCosD(cosH0);
}

TRiseTransitSet search(bool IsSun, TDateTime Date, Real Latitude, Real Longitude,
                       TDayPositionCache* Cache = nullptr) {
  // The three events share one search: the same positions, the same guarded step.
  SearchState s;
  Real d0 = 0;
  fillSearch(s, IsSun, Date, Latitude, Longitude, d0, Cache);
  const DayFractions m = correctedFractions(s, hourAngleAtHorizon(s));
  TRiseTransitSet r;
  r.Rise = static_cast<TDateTime>(d0 + m.m1);
  r.Set = static_cast<TDateTime>(d0 + m.m2);
  r.Transit = static_cast<TDateTime>(d0 + m.m0);
  return r;
}

}  // namespace

TDateTime RiseTransitSet(bool IsSun, int Event, TDateTime Date, Real Latitude, Real Longitude) {
  if (Event < 0 || Event > 2)
    return 0;
  // One event costs the whole search: the guarded step covers all three corrections.
  const TRiseTransitSet r = search(IsSun, Date, Latitude, Longitude);
  switch (Event) {
    case kEventRise: return r.Rise;
    case kEventSet: return r.Set;
    default: return r.Transit;
  }
}

TDateTime SunRise(TDateTime Date, Real Latitude, Real Longitude) {
  return RiseTransitSet(true, kEventRise, Date, Latitude, Longitude);
}
TDateTime SunSet(TDateTime Date, Real Latitude, Real Longitude) {
  return RiseTransitSet(true, kEventSet, Date, Latitude, Longitude);
}
TDateTime SunTransit(TDateTime Date, Real Latitude, Real Longitude) {
  return RiseTransitSet(true, kEventTransit, Date, Latitude, Longitude);
}
TDateTime MoonRise(TDateTime Date, Real Latitude, Real Longitude) {
  return RiseTransitSet(false, kEventRise, Date, Latitude, Longitude);
}
TDateTime MoonSet(TDateTime Date, Real Latitude, Real Longitude) {
  return RiseTransitSet(false, kEventSet, Date, Latitude, Longitude);
}
TDateTime MoonTransit(TDateTime Date, Real Latitude, Real Longitude) {
  return RiseTransitSet(false, kEventTransit, Date, Latitude, Longitude);
}

TRiseTransitSet RiseTransitSetAll(bool IsSun, TDateTime Date, Real Latitude, Real Longitude) {
  return search(IsSun, Date, Latitude, Longitude);
}

TRiseTransitSet RiseTransitSetAll(bool IsSun, TDateTime Date, Real Latitude, Real Longitude,
                                  TDayPositionCache& Cache) {
  return search(IsSun, Date, Latitude, Longitude, &Cache);
}

namespace {

// The same value, and for a zero the same sign: -0.0 and 0.0 may round differently
// further on.
bool sameValue(Real a, Real b) { return a == b && std::signbit(a) == std::signbit(b); }

}  // namespace

const TBodyPosition* TDayPositionCache::Find(bool IsSun, TDateTime Day, Real Latitude,
                                              Real Longitude) const {
  for (const Entry& e : m_entries) {
    if (!e.Used || e.IsSun != IsSun || !(e.Day == Day && std::signbit(e.Day) == std::signbit(Day))) continue;
    if (IsSun || (sameValue(e.Latitude, Latitude) && sameValue(e.Longitude, Longitude))) return &e.Position;
  }
  return nullptr;
}

void TDayPositionCache::Put(bool IsSun, TDateTime Day, Real Latitude, Real Longitude,
                            const TBodyPosition& P) {
  Entry& e = m_entries[m_next];
  m_next = (m_next + 1) % static_cast<int>(std::size(m_entries));
  e = Entry{true, IsSun, Day, Latitude, Longitude, P};
}

// ---- Seasons -------------------------------------------------------------------

Real SeasonJDE(int Year, int Season) {
  const Tables::SeasonPolynomial* table = nullptr;
  Real y = 0;
  if (Year >= -1000 && Year <= 999) {
    table = Tables::kSeasonMeanEarly;
    y = Real(Year) / 1000;
  } else if (Year >= 1000 && Year <= 3000) {
    table = Tables::kSeasonMeanLate;
    y = Real(Year - 2000) / 1000;
  } else {
    throw E_OutOfAlgorithRange();
  }
  Real jde0 = 0;  // a selector outside 0..3 has no mean instant
  if (Season >= 0 && Season <= 3) {
    const auto& p = table[Season];
    jde0 = p.a + p.b * y + p.c * y * y + p.d * y * y * y + p.e * y * y * y * y;
  }
  const Real t = (jde0 - 2451545) / 36525;
  const Real w = 35999.373L * t - 2.47L;
  const Real dl = 1 + 0.0334L * CosD(w) + 0.0007L * CosD(2 * w);
  Real s = 0;
  for (const auto& term : Tables::kSeasonTerms)
    s += term.A * CosD(term.B + term.C * t);
  return jde0 + 0.00001L * s / dl;
}

TDateTime SeasonInstant(int Year, int Season) {
  // Dynamical time is taken as universal time.
  return JDToDateTime(SeasonJDE(Year, Season));
}

TDateTime SeasonStart(int Year, int Season) {
  // The offset is the machine's now, whatever the date.
  return UtcToLocal(SeasonInstant(Year, Season));
}

}  // namespace TimeFunc
