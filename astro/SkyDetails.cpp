#include "SkyDetails.h"

#include <algorithm>
#include <cmath>

#include "DeltaT.h"
#include "FastMath.h"
#include "MoonAge.h"
#include "PlaceTrack.h"
#include "TimeFunc.h"

namespace Precise {
namespace {

using TimeFunc::Fast::SinCos;
namespace Fast = TimeFunc::Fast;
using namespace Track;

/// The sampling step, days: two hours (as PreciseAlmanac.cpp). Over three samples a body's altitude
/// (and the sun's hour angle) is a parabola to far better than kGrazeMargin, so a band edge crossed
/// twice within one step shows through the extremum of that parabola.
constexpr Real kSampleStep = Real(2) / 24;
/// An extremum predicted closer to a limit than this (degrees) is evaluated.
constexpr Real kGrazeMargin = 0.1L;
constexpr int kMaxSamples = 12 * 4 + 1;  // up to four days of samples

/// A body seen from the place at one instant.
struct Seen {
  Real altitude = 0;   // topocentric, geometric, of the centre
  Real azimuth = 0;    // from north through east, [0, 360)
  Real hourAngle = 0;  // topocentric, (-180, 180]
  Real geocentricAltitude = 0;
  Real moonClearance = 0;  // the moon's upper limb, refracted by 34', above the horizon
  Real longitude = 0;      // apparent ecliptic longitude, [0, 360)
};

// The body of place e seen from the place (Seen::longitude left 0).
Seen seenOf(bool isSun, const Equatorial& e, const Observer& o) {
  const SinCos sh = Fast::sincosDeg(GeocentricHourAngle(e, o));
  const SinCos sd = Fast::sincosDeg(e.declination);
  const Topocentric v = TopocentricOf(e, sh, sd, o);
  const Real dist = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
  const Real up = (o.phi.s * v.z + o.phi.c * v.x) / dist;
  const Real north = (o.phi.c * v.z - o.phi.s * v.x) / dist;
  Seen s;
  s.altitude = Fast::asinDeg(std::clamp(up, Real(-1), Real(1)));
  s.azimuth = Fast::normalizeDeg(Fast::fpatan(-v.y, north * dist) * Fast::kDegPerRad);
  s.hourAngle = Fast::fpatan(v.y, v.x) * Fast::kDegPerRad;
  s.geocentricAltitude =
      Fast::asinDeg(std::clamp(o.phi.s * sd.s + o.phi.c * sd.c * sh.c, Real(-1), Real(1)));
  if (!isSun)
    s.moonClearance = s.altitude + Fast::asinDeg(kMoonRadiusKm / dist) + kMoonHorizonRefraction;
  return s;
}

// At a trial instant of a searched day: the place from the day's track.
Seen seenAt(const PlaceTrack& track, Real ut, const Observer& o) {
  return seenOf(track.IsSun(), track.At(ut), o);
}

// At one instant, from the full place with the nutation n of that instant; with the
// apparent ecliptic longitude.
Seen seenNow(bool isSun, TDateTime ut, const Observer& o, const TimeFunc::TNutationValues& n) {
  const TDateTime tt = TTFromUT(ut);
  const TimeFunc::TApparentPlace a =
      isSun ? TimeFunc::SunApparentPlace(tt, n) : TimeFunc::MoonApparentPlace(tt, n);
  const Equatorial e{
      a.Position.RightAscension, a.Position.Declination, a.Position.DistanceKm,
      TimeFunc::SiderealTime(ut) + a.NutationLongitude * Fast::sincosDeg(a.TrueObliquity).c};
  Seen s = seenOf(isSun, e, o);
  s.longitude = a.Position.Longitude;
  return s;
}

TimeFunc::TNutationValues nutationNow(TDateTime ut) { return TimeFunc::NutationAt(TTFromUT(ut)); }

/// A crossing of a limit: the instant and whether the value rises through it.
struct Crossing {
  Real t = 0;
  bool rising = false;
};

/// One body sampled over a span: n + 1 samples from start, step apart, on the span's
/// track.
struct Samples {
  explicit Samples(bool isSun, Real start, Real end)
      : track(TrackOf(isSun, start, end - start)),
        start(start),
        end(end),
        n(std::max(2, static_cast<int>(std::ceil((end - start) / kSampleStep - 1e-9L)))),
        step((end - start) / n) {}
  PlaceTrack track;
  Real start, end;
  int n;
  Real step;
  Seen s[kMaxSamples];
};

void sample(Samples& out, const Observer& o) {
  for (int k = 0; k <= out.n; ++k) out.s[k] = seenAt(out.track, out.start + k * out.step, o);
}

// Root of value(Seen) between a (value fa) and b (value fb) of opposite signs.
template <typename Value>
Real refine(const Samples& sm, const Observer& o, Real a, Real fa, Real b, Real fb, Value value) {
  return Refine(a, fa, b, fb, [&](Real x) { return value(seenAt(sm.track, x, o)); });
}

// Every crossing of value = 0 in [start, end), in time order.
template <typename Value>
std::vector<Crossing> crossings(const Samples& sm, const Observer& o, Value value) {
  std::vector<Crossing> r;
  const auto keep = [&](Real a, Real fa, Real b, Real fb) {
    const Real t = refine(sm, o, a, fa, b, fb, value);
    if (t >= sm.start && t < sm.end) r.push_back({t, fa < 0});
  };
  for (int k = 0; k < sm.n; ++k) {
    const Real a = sm.start + k * sm.step, b = a + sm.step;
    const Real fa = value(sm.s[k]), fb = value(sm.s[k + 1]);
    if ((fa < 0) != (fb < 0)) {
      keep(a, fa, b, fb);
      continue;
    }
    // Both ends on one side: two crossings inside the step show as an extremum of the
    // parabola through three samples reaching the other side.
    const int m = k == 0 ? 1 : k;
    const Real y0 = value(sm.s[m - 1]), y1 = value(sm.s[m]), y2 = value(sm.s[m + 1]);
    const Real c2 = (y0 + y2) / 2 - y1;
    const Real c1 = (y2 - y0) / 2;
    if (c2 == 0) continue;
    const Real xe = -c1 / (2 * c2);
    const Real te = sm.start + (m + xe) * sm.step;
    const Real ye = y1 + xe * (c1 + c2 * xe);
    const bool upside = fa >= 0;
    if (te > a && te < b && (upside ? ye < kGrazeMargin : ye > -kGrazeMargin)) {
      const Real fe = value(seenAt(sm.track, te, o));
      if ((fe < 0) != (fa < 0)) {
        keep(a, fa, te, fe);
        keep(te, fe, b, fb);
      }
    }
  }
  return r;
}

/// The spans of [start, end) where a condition holds that holds at start when inside is
/// true and changes at each of the instants toggles (in time order).
std::vector<TTimeSpan> toggled(bool inside, const std::vector<Real>& toggles, Real start,
                               Real end) {
  std::vector<TTimeSpan> r;
  Real from = start;
  for (const Real t : toggles) {
    if (inside && t > from) r.push_back({static_cast<TDateTime>(from), static_cast<TDateTime>(t)});
    inside = !inside;
    from = t;
  }
  if (inside && end > from)
    r.push_back({static_cast<TDateTime>(from), static_cast<TDateTime>(end)});
  return r;
}

std::vector<Real> instants(const std::vector<Crossing>& a, const std::vector<Crossing>& b = {}) {
  std::vector<Real> r;
  r.reserve(a.size() + b.size());
  for (const Crossing& c : a) r.push_back(c.t);
  for (const Crossing& c : b) r.push_back(c.t);
  std::sort(r.begin(), r.end());
  return r;
}

std::vector<TTimeSpan> intersection(const std::vector<TTimeSpan>& a,
                                    const std::vector<TTimeSpan>& b) {
  std::vector<TTimeSpan> r;
  for (const TTimeSpan& x : a)
    for (const TTimeSpan& y : b) {
      const TDateTime lo = std::max(x.StartUT, y.StartUT), hi = std::min(x.EndUT, y.EndUT);
      if (hi > lo) r.push_back({lo, hi});
    }
  std::sort(r.begin(), r.end(),
            [](const TTimeSpan& p, const TTimeSpan& q) { return p.StartUT < q.StartUT; });
  return r;
}

/// The sun's altitude above a limit, as a sample value.
struct Above {
  Real limit;
  Real operator()(const Seen& s) const { return s.altitude - limit; }
};

TTwilight twilightOf(const std::vector<Crossing>& c) {
  TTwilight t;
  for (const Crossing& x : c)
    if (x.rising) {
      t.Dawn = static_cast<TDateTime>(x.t);
      break;
    }
  for (auto it = c.rbegin(); it != c.rend(); ++it)
    if (!it->rising) {
      t.Dusk = static_cast<TDateTime>(it->t);
      break;
    }
  return t;
}

bool usable(TDayInterval day, Real latitude, Real longitude) {
  const Real length = Real(day.EndUT) - Real(day.StartUT);
  return std::isfinite(latitude) && std::isfinite(longitude) && std::fabs(latitude) <= 90 &&
         length > 0 && length <= 4;
}

Real dayLength(const Samples& sun, const Observer& o) {
  const auto up = [](const Seen& s) { return s.geocentricAltitude - kSunStandardAltitude; };
  const auto c = crossings(sun, o, up);
  Real minutes = 0;
  for (const TTimeSpan& s : toggled(up(sun.s[0]) >= 0, instants(c), sun.start, sun.end))
    minutes += (Real(s.EndUT) - Real(s.StartUT)) * 1440;
  return minutes;
}

}  // namespace

THorizontalPlace SunHorizontal(TDateTime UT, Real Latitude, Real Longitude) {
  const Seen s = seenNow(true, UT, ObserverAt(Latitude, Longitude), nutationNow(UT));
  return {s.altitude, s.azimuth};
}

THorizontalPlace MoonHorizontal(TDateTime UT, Real Latitude, Real Longitude) {
  const Seen s = seenNow(false, UT, ObserverAt(Latitude, Longitude), nutationNow(UT));
  return {s.altitude, s.azimuth};
}

Real DayLengthMinutes(TDayInterval Day, Real Latitude, Real Longitude) {
  if (!usable(Day, Latitude, Longitude)) return 0;
  const Real start = Day.StartUT, end = Day.EndUT;
  const Observer o = ObserverAt(Latitude, Longitude);
  Samples sun(true, start, end);
  sample(sun, o);
  return dayLength(sun, o);
}

TSkyDay SkyDay(TDayInterval Day, TDayInterval Previous, Real Latitude, Real Longitude,
               const TBodyDay& Sun, const TBodyDay& Moon) {
  TSkyDay r;
  if (!usable(Day, Latitude, Longitude)) {
    r.Failed = true;
    return r;
  }
  const Real start = Day.StartUT, end = Day.EndUT;
  const Observer o = ObserverAt(Latitude, Longitude);
  Samples sun(true, start, end), moon(false, start, end);
  sample(sun, o);
  sample(moon, o);

  const auto astronomical = crossings(sun, o, Above{kAstronomicalTwilightAltitude});
  const auto nautical = crossings(sun, o, Above{kNauticalTwilightAltitude});
  const auto civil = crossings(sun, o, Above{kCivilTwilightAltitude});
  const auto golden = crossings(sun, o, Above{kGoldenHourLowAltitude});
  const auto high = crossings(sun, o, Above{kGoldenHourHighAltitude});
  r.Astronomical = twilightOf(astronomical);
  r.Nautical = twilightOf(nautical);
  r.Civil = twilightOf(civil);

  const Real a0 = sun.s[0].altitude;
  const auto inBand = [a0](Real lo, Real hi) { return a0 > lo && a0 < hi; };
  r.GoldenHours = toggled(inBand(kGoldenHourLowAltitude, kGoldenHourHighAltitude),
                          instants(golden, high), start, end);
  r.BlueHours = toggled(inBand(kBlueHourLowAltitude, kGoldenHourLowAltitude),
                        instants(civil, golden), start, end);
  const auto moonClearance = [](const Seen& s) { return s.moonClearance; };
  const auto moonCrossings = crossings(moon, o, moonClearance);
  r.DarkSky =
      intersection(toggled(a0 < kAstronomicalTwilightAltitude, instants(astronomical), start, end),
                   toggled(moon.s[0].moonClearance < 0, instants(moonCrossings), start, end));

  r.DayLengthMinutes = dayLength(sun, o);
  // The day length of the day before: in a run of days the one just computed (the same
  // interval and place give the same value), else computed.
  thread_local struct {
    bool Valid = false;
    TDayInterval Day;
    Real Latitude = 0, Longitude = 0, Minutes = 0;
  } last;
  if (usable(Previous, Latitude, Longitude)) {
    Real before = 0;
    if (last.Valid && last.Day.StartUT == Previous.StartUT && last.Day.EndUT == Previous.EndUT &&
        last.Latitude == Latitude && last.Longitude == Longitude) {
      before = last.Minutes;
    } else {
      const Real ps = Previous.StartUT, pe = Previous.EndUT;
      Samples earlier(true, ps, pe);
      sample(earlier, o);
      before = dayLength(earlier, o);
    }
    r.DayLengthChangeMinutes = r.DayLengthMinutes - before;
  }
  last = {true, Day, Latitude, Longitude, r.DayLengthMinutes};

  // At the events: on the day's tracks (full places for an instant outside the day).
  const auto seenAtEvent = [&](bool isSun, TDateTime t) {
    if (Real(t) >= start && Real(t) <= end) return seenAt(isSun ? sun.track : moon.track, t, o);
    return seenNow(isSun, t, o, nutationNow(t));
  };
  const auto azimuth = [&](bool isSun, const std::optional<TDateTime>& t) -> std::optional<Real> {
    if (!t) return std::nullopt;
    return seenAtEvent(isSun, *t).azimuth;
  };
  const auto altitude = [&](bool isSun, const std::optional<TDateTime>& t) -> std::optional<Real> {
    if (!t) return std::nullopt;
    return seenAtEvent(isSun, *t).altitude;
  };
  r.SunRiseAzimuth = azimuth(true, Sun.Rise);
  r.SunSetAzimuth = azimuth(true, Sun.Set);
  r.MoonRiseAzimuth = azimuth(false, Moon.Rise);
  r.MoonSetAzimuth = azimuth(false, Moon.Set);
  r.SunTransitAltitude = altitude(true, Sun.Transit);
  r.MoonTransitAltitude = altitude(false, Moon.Transit);

  // Lower meridian passage: the hour angle passes 180 degrees. Shifted by half a turn it
  // passes 0 going up; its wrap (at the upper passage) jumps down and is not taken.
  const auto lower = [](const Seen& s) {
    return s.hourAngle > 0 ? s.hourAngle - 180 : s.hourAngle + 180;
  };
  for (int k = 0; k < moon.n && !r.MoonLowerTransit; ++k) {
    const Real ga = lower(moon.s[k]), gb = lower(moon.s[k + 1]);
    if (ga < 0 && gb >= 0 && gb - ga < 180) {
      const Real a = start + k * moon.step, b = a + moon.step;
      const Real t = gb == 0 ? b : refine(moon, o, a, ga, b, gb, lower);
      if (t >= start && t < end) r.MoonLowerTransit = static_cast<TDateTime>(t);
    }
  }
  return r;
}

const char* PhaseNameText(TPhaseName Name) {
  static const char* const kNames[8] = {"new moon",       "waxing crescent", "first quarter",
                                        "waxing gibbous", "full moon",       "waning gibbous",
                                        "last quarter",   "waning crescent"};
  return kNames[static_cast<int>(Name) & 7];
}

TPhaseName PhaseNameAt(TDateTime UT, TDayInterval Day) {
  for (const TMoonPhase& p : MoonPhasesBetween(Day.StartUT, Day.EndUT))
    return static_cast<TPhaseName>(2 * static_cast<int>(p.Kind));
  const TDateTime tt = TTFromUT(UT);
  const TimeFunc::TNutationValues n = TimeFunc::NutationAt(tt);
  const Real elongation = Fast::normalizeDeg(TimeFunc::MoonApparentPlace(tt, n).Position.Longitude -
                                             TimeFunc::SunApparentPlace(tt, n).Position.Longitude);
  const int quarter = std::min(3, static_cast<int>(elongation / 90));
  return static_cast<TPhaseName>(2 * quarter + 1);
}

std::optional<bool> Supermoon(TDayInterval Day) {
  for (const TMoonPhase& p : MoonPhasesBetween(Day.StartUT, Day.EndUT))
    if (p.Kind == TPhaseKind::FullMoon)
      return TimeFunc::MoonDistance(TTFromUT(p.UT)) < kSupermoonDistanceKm;
  return std::nullopt;
}

TSkyNow SkyAt(TDateTime UT, TDayInterval Day, Real Latitude, Real Longitude) {
  TSkyNow r;
  const Observer o = ObserverAt(Latitude, Longitude);
  const TimeFunc::TNutationValues n = nutationNow(UT);
  const Seen sun = seenNow(true, UT, o, n), moon = seenNow(false, UT, o, n);
  r.Sun = {sun.altitude, sun.azimuth};
  r.Moon = {moon.altitude, moon.azimuth};
  const Real now = UT;
  // The moon's age by the library's one rule (MoonAge.h); one search for the phases
  // around the instant: the next four within 31 days after it, and those of the local
  // day that holds it.
  r.MoonAgeDays = MoonAgeDays(UT).value_or(0);
  const std::vector<TMoonPhase> around =
      MoonPhasesBetween(std::min(Day.StartUT, UT), static_cast<TDateTime>(now + 31));
  bool named = false;
  for (const TMoonPhase& p : around) {
    if (p.UT > UT && r.NextPhases.size() < 4) r.NextPhases.push_back(p);
    if (p.UT >= Day.StartUT && p.UT < Day.EndUT) {
      r.PhaseName = static_cast<TPhaseName>(2 * static_cast<int>(p.Kind));
      named = true;
    }
  }
  if (!named) {
    const Real elongation = Fast::normalizeDeg(moon.longitude - sun.longitude);
    r.PhaseName = static_cast<TPhaseName>(2 * std::min(3, static_cast<int>(elongation / 90)) + 1);
  }
  const TNextApsides apsides = NextLunarApsides(UT);
  r.NextPerigee = apsides.Perigee;
  r.NextApogee = apsides.Apogee;
  return r;
}

}  // namespace Precise
