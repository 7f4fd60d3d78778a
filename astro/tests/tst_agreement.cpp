// The library's evaluation (x87 sines, angle addition of the multiple arguments,
// each position of an instant computed once) against a plain evaluation of the same
// formulas through sinl/cosl, over random instants of the years 1700-2500 and random
// places. The bounds are far below anything shown and far above the last-bit
// differences the two evaluations may have:
//   angles 1e-12 degree, distances 1e-6 km, illuminated fraction 1e-12,
//   times 1e-10 day.
#include <QtTest>

#include <cmath>
#include <cstring>
#include <random>

#include "ReferenceAstro.h"
#include "TimeFunc.h"

using TimeFunc::TBodyPosition;

namespace {

constexpr Real kAngleTol = 1e-12L;
constexpr Real kDistanceTolKm = 1e-6L;
constexpr Real kFractionTol = 1e-12L;
constexpr double kTimeTol = 1e-10;

constexpr double kFirstDay = -73046;  // 1700-01-01
constexpr double kLastDay = 219512;   // 2500-12-31

// Difference of two angles modulo 360 (a longitude wraps at 360, a right ascension
// jumps between 270 and -90).
Real angleDiff(Real a, Real b) {
  Real d = std::fmod(a - b, Real(360));
  if (d > 180)
    d -= 360;
  if (d < -180)
    d += 360;
  return std::fabs(d);
}

// Difference of two times modulo one day: a day fraction next to 0 or 1 may land on
// either side of its reduction to [0, 1), and an hour angle next to 180 on either side
// of its fold, each a whole day apart.
double timeDiff(double a, double b) {
  const double d = a - b;
  return std::fabs(d - std::nearbyint(d));
}

QString num(long double v) { return QString::number(double(v), 'g', 17); }

struct Worst {
  long double value = 0;
  QString where;
  void note(long double v, const QString& w) {
    if (v > value) {
      value = v;
      where = w;
    }
  }
};

}  // namespace

class TestAgreement : public QObject {
  Q_OBJECT

private slots:
  void degreeTrig();
  void siderealTime();
  void sunPosition();
  void moonPosition();
  void apparentEquatorial();
  void topocentric();
  void phase();
  void riseTransitSet_data();
  void riseTransitSet();

private:
  std::mt19937_64 m_rng{19920412};
  double randomDate() { return std::uniform_real_distribution<double>(kFirstDay, kLastDay)(m_rng); }
  Real uniform(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(m_rng); }
};

void TestAgreement::degreeTrig() {
  Worst w;
  for (int i = 0; i < 20000; ++i) {
    const Real a = uniform(-3e6, 3e6);
    w.note(std::fabs(TimeFunc::SinD(a) - Reference::SinD(a)), num(a));
    w.note(std::fabs(TimeFunc::CosD(a) - Reference::CosD(a)), num(a));
  }
  qInfo("sin/cos worst %s at %s", qPrintable(num(w.value)), qPrintable(w.where));
  // Both are within a few 1e-19 of the exact values on their reduced arguments.
  QVERIFY(w.value < 1e-17L);
}

void TestAgreement::siderealTime() {
  Worst w;
  for (int i = 0; i < 5000; ++i) {
    const double d = randomDate();
    w.note(angleDiff(TimeFunc::SiderealTime(d), Reference::SiderealTime(d)), num(d));
  }
  QVERIFY2(w.value <= kAngleTol, qPrintable(num(w.value) + " at " + w.where));
}

void TestAgreement::sunPosition() {
  Worst lambda, alpha, delta, dist;
  for (int i = 0; i < 3000; ++i) {
    const double d = randomDate();
    TBodyPosition f, r;
    TimeFunc::SunPosition(f, d);
    Reference::SunPosition(r, d);
    const QString at = num(d);
    QCOMPARE(f.Latitude, Real(0));
    QVERIFY(f.Longitude >= 0 && f.Longitude < 360);
    QVERIFY(f.RightAscension > -90 && f.RightAscension < 270);
    lambda.note(angleDiff(f.Longitude, r.Longitude), at);
    alpha.note(angleDiff(f.RightAscension, r.RightAscension), at);
    delta.note(std::fabs(f.Declination - r.Declination), at);
    dist.note(std::fabs(f.DistanceKm - r.DistanceKm), at);
    QCOMPARE(TimeFunc::SunDistance(d), f.DistanceKm / 149597869);
    QVERIFY(std::fabs(TimeFunc::SunDistance(d) - Reference::SunDistance(d)) <= kDistanceTolKm / 149597869);
  }
  qInfo("sun worst: lambda %s, alpha %s, delta %s deg, distance %s km", qPrintable(num(lambda.value)),
        qPrintable(num(alpha.value)), qPrintable(num(delta.value)), qPrintable(num(dist.value)));
  QVERIFY2(lambda.value <= kAngleTol, qPrintable(lambda.where));
  QVERIFY2(alpha.value <= kAngleTol, qPrintable(alpha.where));
  QVERIFY2(delta.value <= kAngleTol, qPrintable(delta.where));
  QVERIFY2(dist.value <= kDistanceTolKm, qPrintable(dist.where));
}

void TestAgreement::moonPosition() {
  Worst lambda, beta, alpha, delta, dist;
  for (int i = 0; i < 3000; ++i) {
    const double d = randomDate();
    TBodyPosition f, r;
    TimeFunc::MoonPosition(f, d);
    Reference::MoonPosition(r, d);
    const QString at = num(d);
    QVERIFY(f.Longitude >= 0 && f.Longitude < 360);
    lambda.note(angleDiff(f.Longitude, r.Longitude), at);
    beta.note(std::fabs(f.Latitude - r.Latitude), at);
    alpha.note(angleDiff(f.RightAscension, r.RightAscension), at);
    delta.note(std::fabs(f.Declination - r.Declination), at);
    dist.note(std::fabs(f.DistanceKm - r.DistanceKm), at);
    // The distance alone is the same series.
    QCOMPARE(TimeFunc::MoonDistance(d), f.DistanceKm);
  }
  qInfo("moon worst: lambda %s, beta %s, alpha %s, delta %s deg, distance %s km",
        qPrintable(num(lambda.value)), qPrintable(num(beta.value)), qPrintable(num(alpha.value)),
        qPrintable(num(delta.value)), qPrintable(num(dist.value)));
  QVERIFY2(lambda.value <= kAngleTol, qPrintable(lambda.where));
  QVERIFY2(beta.value <= kAngleTol, qPrintable(beta.where));
  QVERIFY2(alpha.value <= kAngleTol, qPrintable(alpha.where));
  QVERIFY2(delta.value <= kAngleTol, qPrintable(delta.where));
  QVERIFY2(dist.value <= kDistanceTolKm, qPrintable(dist.where));
}

void TestAgreement::apparentEquatorial() {
  Worst w;
  for (int i = 0; i < 2000; ++i) {
    const double d = randomDate();
    TBodyPosition f;
    f.Longitude = uniform(-400, 800);
    f.Latitude = uniform(-6, 6);
    f.DistanceKm = 1234.5;
    f.Parallax = 0.75;
    TBodyPosition r = f;
    TimeFunc::ApparentEquatorial(f, d);
    Reference::ApparentEquatorial(r, d);
    QCOMPARE(f.DistanceKm, Real(1234.5));
    QCOMPARE(f.Parallax, Real(0.75));
    const QString at = num(d);
    w.note(angleDiff(f.Longitude, r.Longitude), at);
    w.note(angleDiff(f.RightAscension, r.RightAscension), at);
    w.note(std::fabs(f.Declination - r.Declination), at);
  }
  QVERIFY2(w.value <= kAngleTol, qPrintable(num(w.value) + " at " + w.where));
}

void TestAgreement::topocentric() {
  Worst w;
  for (int i = 0; i < 1500; ++i) {
    const double d = randomDate();
    const Real lat = uniform(-90, 90), lon = uniform(-180, 180), height = uniform(0, 4000);
    TBodyPosition f, r;
    Reference::MoonPosition(r, d);
    f = r;
    TimeFunc::TopocentricCorrection(f, d, lat, lon, height);
    Reference::TopocentricCorrection(r, d, lat, lon, height);
    const QString at = num(d) + " " + num(lat) + " " + num(lon);
    w.note(std::fabs(f.Parallax - r.Parallax), at);
    w.note(angleDiff(f.RightAscension, r.RightAscension), at);
    w.note(std::fabs(f.Declination - r.Declination), at);
  }
  QVERIFY2(w.value <= kAngleTol, qPrintable(num(w.value) + " at " + w.where));
}

void TestAgreement::phase() {
  Worst angle, fraction;
  for (int i = 0; i < 2000; ++i) {
    const double d = randomDate();
    const QString at = num(d);
    const Real f = TimeFunc::LunarPhaseAngle(d), r = Reference::LunarPhaseAngle(d);
    QVERIFY(f > -180 && f < 180);
    angle.note(angleDiff(f, r), at);
    fraction.note(std::fabs(TimeFunc::MoonIllumination(d) - Reference::MoonIllumination(d)), at);
  }
  qInfo("phase worst: angle %s deg, fraction %s", qPrintable(num(angle.value)),
        qPrintable(num(fraction.value)));
  QVERIFY2(angle.value <= kAngleTol, qPrintable(angle.where));
  QVERIFY2(fraction.value <= kFractionTol, qPrintable(fraction.where));
}

void TestAgreement::riseTransitSet_data() {
  QTest::addColumn<bool>("isSun");
  QTest::addColumn<int>("samples");
  QTest::newRow("sun") << true << 2000;
  QTest::newRow("moon") << false << 1000;  // the plain moon search costs 24 positions
}

void TestAgreement::riseTransitSet() {
  QFETCH(bool, isSun);
  QFETCH(int, samples);
  Worst w, wPolar;
  int polar = 0;
  for (int i = 0; i < samples; ++i) {
    const double d = randomDate();
    // A third of the places beyond the polar circles, where bodies may neither rise
    // nor set.
    const Real lat = i % 3 == 0 ? uniform(-89, 89) : uniform(-66, 66);
    const Real lon = uniform(-180, 180);
    const QString at = num(d) + " " + num(lat) + " " + num(lon);
    const TimeFunc::TRiseTransitSet all = TimeFunc::RiseTransitSetAll(isSun, d, lat, lon);
    double ref[3], got[3];
    for (int e = 0; e < 3; ++e) {
      ref[e] = Reference::RiseTransitSet(isSun, e, d, lat, lon);
      got[e] = TimeFunc::RiseTransitSet(isSun, e, d, lat, lon);
      const double shared = e == 0 ? all.Rise : e == 1 ? all.Set : all.Transit;
      QCOMPARE(shared, got[e]);
    }
    // Neither rise nor set: exactly equal in both evaluations, bit for bit.
    // NOLINTNEXTLINE(bugprone-suspicious-memory-comparison): the bits, on purpose
    const bool refEqual = std::memcmp(&ref[0], &ref[1], sizeof(double)) == 0;
    // NOLINTNEXTLINE(bugprone-suspicious-memory-comparison): the bits, on purpose
    const bool fastEqual = std::memcmp(&got[0], &got[1], sizeof(double)) == 0;
    QVERIFY2(refEqual == fastEqual, qPrintable(at));
    w.note(timeDiff(got[2], ref[2]), at + " transit");
    if (refEqual) {
      ++polar;
      // Their common value has no meaning: it is a correction (h - h0) / (360 cos(delta)
      // cos(phi) sin H) with sin H near 0, which magnifies the last bits of the positions
      // in proportion to its distance from the day. Compared relative to that distance.
      const double d0 = std::floor(d);
      wPolar.note(timeDiff(got[0], ref[0]) / std::max(1.0, std::fabs(ref[0] - d0)), at + " rise=set");
    } else {
      w.note(timeDiff(got[0], ref[0]), at + " rise");
      w.note(timeDiff(got[1], ref[1]), at + " set");
    }
  }
  qInfo("%s: worst time difference %s day; %d samples without rise and set, worst relative %s",
        isSun ? "sun" : "moon", qPrintable(num(w.value)), polar, qPrintable(num(wPolar.value)));
  QVERIFY(polar > 0);
  QVERIFY2(w.value <= kTimeTol, qPrintable(num(w.value) + " at " + w.where));
  QVERIFY2(wPolar.value <= kTimeTol, qPrintable(num(wPolar.value) + " at " + wPolar.where));
}

QTEST_APPLESS_MAIN(TestAgreement)
#include "tst_agreement.moc"
