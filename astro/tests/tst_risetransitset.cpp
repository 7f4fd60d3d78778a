// Rise, transit and set of the sun and the moon: the three-point interpolation, the
// book-style search with one correction step, the polar cases and the guarded step.
#include <QtTest>

#include <cfenv>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "DateCore.h"
#include "TimeFunc.h"

using namespace TimeFunc;
using DateCore::EncodeDate;

namespace {

// Expected times are given to the minute (rounded): half a minute either way.
constexpr double kHalfMinute = 0.5 / 1440 + 1e-9;

double hm(int h, int m) { return (h * 60 + m) / 1440.0; }

QString show(double v) { return QString::number(v, 'f', 6); }

}  // namespace

class TestRiseTransitSet : public QObject {
  Q_OBJECT

private slots:
  void interpolateAngle_data();
  void interpolateAngle();
  void sunEvents_data();
  void sunEvents();
  void polar_data();
  void polar();
  void moonEvents_data();
  void moonEvents();
  void otherEventsGiveZero_data();
  void otherEventsGiveZero();
  void timeOfDayOnlyMovesMoonHorizon();
  void searchMeetsAltitudeScan_data();
  void searchMeetsAltitudeScan();
  void floatingPointFailureGivesDayStart_data();
  void floatingPointFailureGivesDayStart();
  void earlierFlagsDoNotCount();
  void dayPositionCacheChangesNothing_data();
  void dayPositionCacheChangesNothing();
};

void TestRiseTransitSet::interpolateAngle_data() {
  QTest::addColumn<double>("y1");
  QTest::addColumn<double>("y2");
  QTest::addColumn<double>("y3");
  QTest::addColumn<double>("n");
  QTest::addColumn<double>("expected");
  QTest::newRow("carried across 360") << 359.0 << 1.0 << 3.0 << 0.5 << 2.0;
  QTest::newRow("linear") << 10.0 << 20.0 << 30.0 << 0.5 << 25.0;
  QTest::newRow("at the middle value") << 10.0 << 20.0 << 30.0 << 0.0 << 20.0;
  QTest::newRow("carried back across 0") << 1.0 << 359.0 << 357.0 << 0.5 << 358.0;
  // Quadratic through (-1, 1), (0, 0), (1, 1): y = n^2.
  QTest::newRow("curvature") << 1.0 << 0.0 << 1.0 << 0.5 << 0.25;
  // Declination-like values are not wrapped.
  QTest::newRow("declination") << -5.0 << 0.0 << 5.0 << -1.0 << -5.0;
}

void TestRiseTransitSet::interpolateAngle() {
  QFETCH(double, y1);
  QFETCH(double, y2);
  QFETCH(double, y3);
  QFETCH(double, n);
  QFETCH(double, expected);
  QCOMPARE(InterpolateAngle(y1, y2, y3, n), Real(expected));  // exact in binary
}

void TestRiseTransitSet::sunEvents_data() {
  QTest::addColumn<double>("date");
  QTest::addColumn<double>("latitude");
  QTest::addColumn<double>("longitude");  // west positive
  QTest::addColumn<double>("rise");
  QTest::addColumn<double>("set");
  QTest::addColumn<double>("transit");
  // Times UT of these formulas, to the minute; checked against almanac times of the
  // places (Stockholm, Greenwich, the Gulf of Guinea) within a minute or two.
  QTest::newRow("Stockholm, June solstice") << EncodeDate(2000, 6, 21) << 59.33 << -18.07 << hm(1, 31)
                                            << hm(20, 8) << hm(10, 49);
  QTest::newRow("Stockholm, December solstice") << EncodeDate(2000, 12, 21) << 59.33 << -18.07
                                                << hm(7, 44) << hm(13, 48) << hm(10, 46);
  QTest::newRow("Greenwich, June solstice") << EncodeDate(2000, 6, 21) << 51.48 << 0.0 << hm(3, 43)
                                            << hm(20, 21) << hm(12, 2);
  QTest::newRow("equator, March equinox") << EncodeDate(2000, 3, 20) << 0.0 << 0.0 << hm(6, 4)
                                          << hm(18, 11) << hm(12, 7);
  // A time of day in Date changes nothing for the sun.
  QTest::newRow("Stockholm, June solstice, 18h") << EncodeDate(2000, 6, 21) + 0.75 << 59.33 << -18.07
                                                 << hm(1, 31) << hm(20, 8) << hm(10, 49);
}

void TestRiseTransitSet::sunEvents() {
  QFETCH(double, date);
  QFETCH(double, latitude);
  QFETCH(double, longitude);
  QFETCH(double, rise);
  QFETCH(double, set);
  QFETCH(double, transit);
  const double d0 = std::floor(date);
  const double r = SunRise(date, latitude, longitude);
  const double s = SunSet(date, latitude, longitude);
  const double t = SunTransit(date, latitude, longitude);
  QVERIFY2(std::fabs(r - d0 - rise) <= kHalfMinute, qPrintable(show(r - d0)));
  QVERIFY2(std::fabs(s - d0 - set) <= kHalfMinute, qPrintable(show(s - d0)));
  QVERIFY2(std::fabs(t - d0 - transit) <= kHalfMinute, qPrintable(show(t - d0)));
}

void TestRiseTransitSet::polar_data() {
  QTest::addColumn<double>("date");
  QTest::addColumn<double>("transit");
  // 70 N, 20 E: midnight sun in June, polar night in December. The transit is still
  // computed (to the minute).
  QTest::newRow("midnight sun") << EncodeDate(2000, 6, 21) << hm(10, 42);
  QTest::newRow("polar night") << EncodeDate(2000, 12, 21) << hm(10, 38);
}

void TestRiseTransitSet::polar() {
  QFETCH(double, date);
  QFETCH(double, transit);
  const double r = SunRise(date, 70, -20);
  const double s = SunSet(date, 70, -20);
  // Neither rise nor set: both come out bit for bit equal (callers show a dash), and
  // their value means nothing - here days away from the day searched.
  QCOMPARE(r, s);
  // NOLINTNEXTLINE(bugprone-suspicious-memory-comparison): the bits, on purpose
  QVERIFY(std::memcmp(&r, &s, sizeof r) == 0);
  QVERIFY2(std::fabs(r - date) > 2, qPrintable(show(r - date)));
  QVERIFY2(std::fabs(SunTransit(date, 70, -20) - date - transit) <= kHalfMinute,
           qPrintable(show(SunTransit(date, 70, -20) - date)));
  const TRiseTransitSet all = RiseTransitSetAll(true, date, 70, -20);
  // NOLINTNEXTLINE(bugprone-suspicious-memory-comparison): the bits, on purpose
  QVERIFY(std::memcmp(&all.Rise, &all.Set, sizeof r) == 0);
  QCOMPARE(all.Rise, r);
}

void TestRiseTransitSet::moonEvents_data() {
  QTest::addColumn<double>("date");
  QTest::addColumn<int>("event");
  QTest::addColumn<double>("dayFraction");  // from the start of the UT day searched
  // Stockholm, January 2000; times UT of these formulas to the minute, checked
  // against almanac times of the city within a few minutes.
  const double jan14 = EncodeDate(2000, 1, 14);
  QTest::newRow("14 Jan rise") << jan14 << kEventRise << hm(10, 23);
  QTest::newRow("14 Jan set") << jan14 << kEventSet << hm(23, 41);
  QTest::newRow("14 Jan transit") << jan14 << kEventTransit << hm(16, 53);
  // The moon does not set during the UT day of 15 January: the corrected fraction runs
  // past 1 and is not reduced again, 01:05 of the next day ...
  QTest::newRow("15 Jan set beyond the day") << jan14 + 1 << kEventSet << 1 + hm(1, 5);
  // ... and the next day's own set falls at 01:10.
  QTest::newRow("16 Jan set") << jan14 + 2 << kEventSet << hm(1, 10);
  // The transit of 22 January runs past the day's end as well.
  QTest::newRow("22 Jan transit beyond the day") << jan14 + 8 << kEventTransit << 1 + hm(0, 40);
}

void TestRiseTransitSet::moonEvents() {
  QFETCH(double, date);
  QFETCH(int, event);
  QFETCH(double, dayFraction);
  const double t = RiseTransitSet(false, event, date, 59.33, -18.07);
  QVERIFY2(std::fabs(t - date - dayFraction) <= kHalfMinute, qPrintable(show(t - date)));
}

void TestRiseTransitSet::otherEventsGiveZero_data() {
  QTest::addColumn<bool>("isSun");
  QTest::addColumn<int>("event");
  QTest::newRow("sun event 3") << true << 3;
  QTest::newRow("moon event 3") << false << 3;
  QTest::newRow("sun event -1") << true << -1;
}

void TestRiseTransitSet::otherEventsGiveZero() {
  QFETCH(bool, isSun);
  QFETCH(int, event);
  QCOMPARE(RiseTransitSet(isSun, event, EncodeDate(2000, 6, 21), 59.33, -18.07), 0.0);
}

void TestRiseTransitSet::timeOfDayOnlyMovesMoonHorizon() {
  // The day searched is the UT day of Date; for the moon the time of day still
  // changes the horizon altitude (the parallax at the instant given), a little.
  const double d = EncodeDate(2000, 1, 14);
  const double a = MoonRise(d, 59.33, -18.07);
  const double b = MoonRise(d + 0.9, 59.33, -18.07);
  QVERIFY(a != b);
  QVERIFY2(std::fabs(a - b) < 2.0 / 1440, qPrintable(show(a - b)));
  QCOMPARE(SunRise(d, 59.33, -18.07), SunRise(d + 0.9, 59.33, -18.07));
}

namespace {

// An independent search: the body's altitude (and hour angle) straight from its
// position at each instant, scanned in ten-minute steps and bisected to 0.01 s.
// No interpolation, no correction step: what the three-point search approximates.
struct BruteForce {
  bool sun;
  Real latitude, longitude;  // longitude west positive
  Real h0;                   // standard altitude, degrees

  TBodyPosition at(TDateTime t) const {
    TBodyPosition p;
    if (sun) {
      SunPosition(p, t);
    } else {
      MoonPosition(p, t);
      TopocentricCorrection(p, t, latitude, longitude, 0);
    }
    return p;
  }
  Real hourAngle(TDateTime t) const {  // (-180, 180]
    Real h = NormalizeAngle(SiderealTime(t) - longitude - at(t).RightAscension);
    return h > 180 ? h - 360 : h;
  }
  Real aboveHorizon(TDateTime t) const {
    const TBodyPosition p = at(t);
    Real h = NormalizeAngle(SiderealTime(t) - longitude - p.RightAscension);
    return ArcSinD(SinD(latitude) * SinD(p.Declination) +
                   CosD(latitude) * CosD(p.Declination) * CosD(h)) - h0;
  }
  // Instants in [from, to) where f goes from negative to positive (or positive to
  // negative when rising is false).
  template <typename F>
  std::vector<double> crossings(F f, double from, double to, bool rising) const {
    std::vector<double> found;
    const double step = 10.0 / 1440;
    double a = from;
    Real fa = f(a);
    for (double b = from + step; b <= to; b += step) {
      const Real fb = f(b);
      const bool up = fa < 0 && fb >= 0, down = fa >= 0 && fb < 0;
      // An hour angle also jumps from +180 to -180 once a day: not a crossing.
      if ((rising ? up : down) && std::fabs(double(fb - fa)) < 90) {
        double lo = a, hi = b;
        for (int i = 0; i < 40; ++i) {
          const double mid = (lo + hi) / 2;
          ((f(mid) < 0) == rising ? lo : hi) = mid;
        }
        found.push_back((lo + hi) / 2);
      }
      a = b;
      fa = fb;
    }
    return found;
  }
};

double nearest(const std::vector<double>& v, double t) {
  double best = std::numeric_limits<double>::infinity();
  for (double x : v)
    if (std::fabs(x - t) < std::fabs(best - t))
      best = x;
  return best;
}

}  // namespace

void TestRiseTransitSet::searchMeetsAltitudeScan_data() {
  QTest::addColumn<bool>("isSun");
  QTest::addColumn<double>("boundMinutes");
  // The bounds of the three-point search with one correction step against the exact
  // crossing (measured over this sample: sun 0.01 min, moon 9.7 min at worst): the sun
  // moves 1 degree a day, the moon 13, and one step leaves up to minutes of its motion.
  QTest::newRow("sun") << true << 0.1;
  QTest::newRow("moon") << false << 12.0;
}

void TestRiseTransitSet::searchMeetsAltitudeScan() {
  QFETCH(bool, isSun);
  QFETCH(double, boundMinutes);
  // Days across 1800..2200, places between 60 S and 60 N, all longitudes.
  double worst = 0, sumSquares = 0;
  QString worstCase;
  int events = 0;
  for (int i = 0; i < 60; ++i) {
    const double d = std::floor(-36500 + i * 1217.37) + (i % 7) / 7.0;
    const Real lat = -60 + std::fmod(i * 37.1L, 120);
    const Real lon = -180 + std::fmod(i * 71.3L, 360);
    BruteForce scan{isSun, lat, lon, -0.8333L};
    if (!isSun) {
      TBodyPosition p;
      MoonPosition(p, d);
      TopocentricCorrection(p, d, lat, lon, 0);
      scan.h0 = 0.7275L * p.Parallax - Real(34) / 60;  // the parallax at the instant given
    }
    const double d0 = std::floor(d);
    const TRiseTransitSet r = RiseTransitSetAll(isSun, d, lat, lon);
    if (r.Rise == r.Set)
      continue;  // neither rises nor sets: the polar test covers it
    auto above = [&](double t) { return scan.aboveHorizon(t); };
    auto hour = [&](double t) { return scan.hourAngle(t); };
    const struct {
      const char* name;
      double value;
      std::vector<double> exact;
    } checks[] = {
        {"rise", r.Rise, scan.crossings(above, d0 - 0.5, d0 + 1.6, true)},
        {"set", r.Set, scan.crossings(above, d0 - 0.5, d0 + 1.6, false)},
        {"transit", r.Transit, scan.crossings(hour, d0 - 0.5, d0 + 1.6, true)},
    };
    for (const auto& c : checks) {
      const double minutes = std::fabs(nearest(c.exact, c.value) - c.value) * 1440;
      ++events;
      sumSquares += minutes * minutes;
      if (minutes > worst) {
        worst = minutes;
        worstCase = QStringLiteral("%1 of day %2 at %3, %4: %5 min")
                        .arg(QLatin1String(c.name), show(d), QString::number(double(lat)),
                             QString::number(double(lon)), QString::number(minutes, 'f', 2));
      }
    }
  }
  qInfo("%d events: rms %.2f min, worst %s", events, std::sqrt(sumSquares / events),
        qPrintable(worstCase));
  QVERIFY(events > 100);
  QVERIFY2(worst <= boundMinutes, qPrintable(worstCase));
}

void TestRiseTransitSet::floatingPointFailureGivesDayStart_data() {
  QTest::addColumn<bool>("isSun");
  QTest::addColumn<double>("latitude");
  QTest::addColumn<double>("longitude");
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // An invalid operation inside the correction step: a longitude so large that no
  // whole number of turns fits the hour-angle reduction, or a latitude that is not
  // a number. Every event then returns the start of the day.
  QTest::newRow("sun, longitude beyond 360 * 2^31") << true << 10.0 << 1e12;
  QTest::newRow("moon, longitude beyond 360 * 2^31") << false << 10.0 << 1e12;
  QTest::newRow("sun, latitude NaN") << true << nan << 0.0;
  QTest::newRow("moon, latitude NaN") << false << nan << 0.0;
}

void TestRiseTransitSet::floatingPointFailureGivesDayStart() {
  QFETCH(bool, isSun);
  QFETCH(double, latitude);
  QFETCH(double, longitude);
  const double d0 = EncodeDate(2000, 6, 21);
  for (int e : {kEventRise, kEventSet, kEventTransit})
    QCOMPARE(RiseTransitSet(isSun, e, d0 + 0.4, latitude, longitude), d0);
  const TRiseTransitSet all = RiseTransitSetAll(isSun, d0 + 0.4, latitude, longitude);
  QCOMPARE(all.Rise, d0);
  QCOMPARE(all.Set, d0);
  QCOMPARE(all.Transit, d0);
}

void TestRiseTransitSet::earlierFlagsDoNotCount() {
  // The guard looks only at errors raised inside the correction step: flags left set
  // by earlier work (and the inexact flag that nearly every operation raises) do not
  // turn a sound result into the day's start.
  const double d = EncodeDate(2000, 6, 21);
  const double clean = SunRise(d, 59.33, -18.07);
  std::feraiseexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW | FE_UNDERFLOW | FE_INEXACT);
  const double dirty = SunRise(d, 59.33, -18.07);
  QCOMPARE(dirty, clean);
  QVERIFY(dirty != d);
  std::feraiseexcept(FE_ALL_EXCEPT);
  QCOMPARE(MoonSet(d, 59.33, -18.07), (std::feclearexcept(FE_ALL_EXCEPT), MoonSet(d, 59.33, -18.07)));
  std::feclearexcept(FE_ALL_EXCEPT);
}

void TestRiseTransitSet::dayPositionCacheChangesNothing_data() {
  QTest::addColumn<double>("first");  // date-time of the first search
  QTest::addColumn<double>("step");   // days between searches
  QTest::addColumn<double>("latitude");
  QTest::addColumn<double>("longitude");  // west-positive
  QTest::newRow("Stockholm, a year of noons") << EncodeDate(2026, 1, 1) + 0.5 << 1.0 << 59.33 << -18.07;
  QTest::newRow("Sydney, backwards") << EncodeDate(2024, 3, 1) + 0.25 << -1.0 << -33.87 << -151.21;
  QTest::newRow("equator, +0 latitude") << EncodeDate(1583, 1, 1) + 0.9 << 1.0 << 0.0 << 0.0;
  QTest::newRow("equator, -0 latitude") << EncodeDate(1583, 1, 1) + 0.9 << 1.0 << -0.0 << -0.0;
  QTest::newRow("Tromsoe, every other day") << EncodeDate(2999, 11, 1) + 0.1 << 2.0 << 69.65 << -18.96;
  QTest::newRow("Honolulu, within a day") << EncodeDate(2000, 6, 1) + 0.01 << 0.125 << 21.31 << 157.86;
}

void TestRiseTransitSet::dayPositionCacheChangesNothing() {
  // A search that takes its day positions from the cache gives bit for bit what a
  // search computing them gives, for neighbouring days, jumps and either sign of zero.
  QFETCH(double, first);
  QFETCH(double, step);
  QFETCH(double, latitude);
  QFETCH(double, longitude);
  TDayPositionCache cache;
  const auto same = [](double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; };  // NOLINT(bugprone-suspicious-memory-comparison): bits are meant
  for (int k = 0; k < 120; ++k) {
    const double date = first + k * step;
    for (bool sun : {false, true}) {
      const TRiseTransitSet plain = RiseTransitSetAll(sun, date, latitude, longitude);
      const TRiseTransitSet cached = RiseTransitSetAll(sun, date, latitude, longitude, cache);
      QVERIFY2(same(plain.Rise, cached.Rise) && same(plain.Set, cached.Set) && same(plain.Transit, cached.Transit),
               qPrintable(show(date) + (sun ? " sun" : " moon")));
    }
  }
  // The last search's own day is remembered: the cache was used.
  QVERIFY(cache.Find(true, std::floor(first + 119 * step), latitude, longitude) != nullptr);
  // A place that differs only in the sign of a zero does not share the moon's positions.
  const double day = EncodeDate(2026, 1, 1) + 0.5;
  TDayPositionCache mixed;
  RiseTransitSetAll(false, day, 0.0, 0.0, mixed);
  const TRiseTransitSet other = RiseTransitSetAll(false, day, -0.0, 0.0, mixed);
  const TRiseTransitSet plain = RiseTransitSetAll(false, day, -0.0, 0.0);
  QVERIFY(same(other.Rise, plain.Rise) && same(other.Set, plain.Set) && same(other.Transit, plain.Transit));
}

QTEST_APPLESS_MAIN(TestRiseTransitSet)
#include "tst_risetransitset.moc"
