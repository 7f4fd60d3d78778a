#include "PlaceTrack.h"

#include <optional>

#include "DeltaT.h"

namespace Precise::Track {
namespace {

namespace Fast = TimeFunc::Fast;

constexpr Real kEarthRadiusKm = 6378.14L;
constexpr Real kEarthAxisRatio = 0.99664719L;  // b / a of the reference ellipsoid
constexpr Real kMoonNodeStep = Real(4) / 24;
constexpr Real kSunNodeStep = Real(8) / 24;

// The nutation at the middle of the interval searched; the sun's and the moon's tracks
// of one day ask for the same instant, so the last one is kept (per thread).
TimeFunc::TNutationValues nutationOfDay(TDateTime tt) {
  struct Last {
    TDateTime tt = 0;
    bool valid = false;
    TimeFunc::TNutationValues n;
  };
  thread_local Last last;
  if (!last.valid || last.tt != tt) {
    last.n = TimeFunc::NutationAt(tt);
    last.tt = tt;
    last.valid = true;
  }
  return last.n;
}

}  // namespace

Observer ObserverAt(Real Latitude, Real Longitude) {
  Observer o;
  o.latitude = Latitude;
  o.longitude = Longitude;
  o.phi = Fast::sincosDeg(Latitude);
  const Fast::SinCos u = Fast::sincosDeg(Fast::atanDeg(kEarthAxisRatio * (o.phi.s / o.phi.c)));
  o.rhoSinKm = kEarthAxisRatio * u.s * kEarthRadiusKm;
  o.rhoCosKm = u.c * kEarthRadiusKm;
  return o;
}

Equatorial EquatorialAt(bool IsSun, TDateTime TT, const TimeFunc::TNutationValues& N) {
  const TimeFunc::TApparentPlace a =
      IsSun ? TimeFunc::SunApparentPlace(TT, N) : TimeFunc::MoonApparentPlace(TT, N);
  return {a.Position.RightAscension, a.Position.Declination, a.Position.DistanceKm,
          a.NutationLongitude * Fast::sincosDeg(a.TrueObliquity).c};
}

Equatorial EquatorialNow(bool IsSun, TDateTime UT) {
  const TDateTime tt = TTFromUT(UT);
  Equatorial e = EquatorialAt(IsSun, tt, TimeFunc::NutationAt(tt));
  e.sidereal += TimeFunc::SiderealTime(UT);
  return e;
}

PlaceTrack::PlaceTrack(bool IsSun, Real Start, Real Length)
    : m_isSun(IsSun),
      m_start(Start),
      m_length(Length),
      m_intervals(std::max(
          3, static_cast<int>(std::ceil(Length / (IsSun ? kSunNodeStep : kMoonNodeStep) - 1e-9L)))),
      m_step(Length / m_intervals),
      m_perStep(1 / m_step) {
  const TimeFunc::TNutationValues n =
      nutationOfDay(TTFromUT(static_cast<TDateTime>(Start + Length / 2)));
  const auto d0 = static_cast<TDateTime>(Start);
  const Real t0 = (Real(d0) + 2415018.5L - 2451545) / 36525;
  m_sidereal0 = TimeFunc::SiderealTime(d0);
  m_siderealRate = 360.98564736629L + (2 * t0 * 0.000387933L - 3 * t0 * t0 / 38710000) / 36525;
  for (int j = 0; j <= m_intervals; ++j) {
    const Equatorial e =
        EquatorialAt(IsSun, TTFromUT(static_cast<TDateTime>(Start + j * m_step)), n);
    Real ra = e.rightAscension;
    if (j > 0)  // carried across 360 from the node before
      ra += 360 * Fast::roundToWhole((m_ra[j - 1] - ra) * (Real(1) / 360));
    m_ra[j] = ra;
    m_dec[j] = e.declination;
    m_dist[j] = e.distanceKm;
    m_equationOfEquinoxes = e.sidereal;
  }
}

PlaceTrack TrackOf(bool IsSun, Real Start, Real Length) {
  thread_local std::optional<PlaceTrack> last[2];  // the sun's, the moon's
  std::optional<PlaceTrack>& slot = last[IsSun ? 0 : 1];
  if (!slot || slot->Start() != Start || slot->Length() != Length)
    slot.emplace(IsSun, Start, Length);
  return *slot;
}

}  // namespace Precise::Track
