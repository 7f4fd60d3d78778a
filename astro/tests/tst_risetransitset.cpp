// Rise, transit and set of the sun and the moon: the three-point interpolation, the
// book-style search with one correction step, the polar cases and the guarded step.
#include <QtTest>

#include <cfenv>
#include <cmath>
#include <limits>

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
  void entryPointsAreTheSearch();
  void allEqualsSingleEntryPoints();
  void floatingPointFailureGivesDayStart_data();
  void floatingPointFailureGivesDayStart();
  void earlierFlagsDoNotCount();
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
  QVERIFY(std::memcmp(&r, &s, sizeof r) == 0);
  QVERIFY2(std::fabs(r - date) > 2, qPrintable(show(r - date)));
  QVERIFY2(std::fabs(SunTransit(date, 70, -20) - date - transit) <= kHalfMinute,
           qPrintable(show(SunTransit(date, 70, -20) - date)));
  const TRiseTransitSet all = RiseTransitSetAll(true, date, 70, -20);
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

void TestRiseTransitSet::entryPointsAreTheSearch() {
  const double d = EncodeDate(2003, 8, 9) + 0.3;
  const Real lat = 48.2, lon = -16.37;
  QCOMPARE(SunRise(d, lat, lon), RiseTransitSet(true, kEventRise, d, lat, lon));
  QCOMPARE(SunSet(d, lat, lon), RiseTransitSet(true, kEventSet, d, lat, lon));
  QCOMPARE(SunTransit(d, lat, lon), RiseTransitSet(true, kEventTransit, d, lat, lon));
  QCOMPARE(MoonRise(d, lat, lon), RiseTransitSet(false, kEventRise, d, lat, lon));
  QCOMPARE(MoonSet(d, lat, lon), RiseTransitSet(false, kEventSet, d, lat, lon));
  QCOMPARE(MoonTransit(d, lat, lon), RiseTransitSet(false, kEventTransit, d, lat, lon));
}

void TestRiseTransitSet::allEqualsSingleEntryPoints() {
  // The shared search gives the single entry points' figures exactly, polar days
  // included (rise == set there as well). Days across 1700..2500, places up to 80 N/S.
  int polar = 0;
  for (int i = 0; i < 300; ++i) {
    const double d = -73000 + i * 973.37;
    const Real lat = -80 + std::fmod(i * 37.1L, 160);
    const Real lon = -180 + std::fmod(i * 71.3L, 360);
    for (bool sun : {true, false}) {
      const TRiseTransitSet all = RiseTransitSetAll(sun, d, lat, lon);
      QCOMPARE(all.Rise, RiseTransitSet(sun, kEventRise, d, lat, lon));
      QCOMPARE(all.Set, RiseTransitSet(sun, kEventSet, d, lat, lon));
      QCOMPARE(all.Transit, RiseTransitSet(sun, kEventTransit, d, lat, lon));
      polar += all.Rise == all.Set;
    }
  }
  QVERIFY(polar > 0);  // the sample holds bodies that neither rise nor set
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

QTEST_APPLESS_MAIN(TestRiseTransitSet)
#include "tst_risetransitset.moc"
