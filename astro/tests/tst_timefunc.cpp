// Angles, time scales, the machine offset, the periodic-term tables, and the sun's
// and the moon's places.
#include <QtTest>

#include <cfenv>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <numeric>

#include "AstroTables.h"
#include "DateCore.h"
#include "TimeFunc.h"
#include "ScopedTimeZoneBias.h"

using namespace TimeFunc;
using DateCore::EncodeDate;

namespace {

using ScopedBias = TestSupport::ScopedTimeZoneBias;

// Sets TZ for one scope (the C library reads it through tzset).
struct ScopedTZ {
  explicit ScopedTZ(const char* tz) {
    setenv("TZ", tz, 1);
    tzset();
  }
  ~ScopedTZ() {
    setenv("TZ", "UTC", 1);
    tzset();
  }
};

bool near(Real a, Real b, Real tol) { return std::fabs(a - b) <= tol; }

QString show(Real v) { return QString::number(double(v), 'g', 17); }

}  // namespace

class TestTimeFunc : public QObject {
  Q_OBJECT

private slots:
  void normalizeAngle_data();
  void normalizeAngle();
  void normalizeAngleNoTurnFits();
  void degreeTrig_data();
  void degreeTrig();
  void arcTan2D_data();
  void arcTan2D();
  void inverseDegrees();
  void dateTimeToJD_data();
  void dateTimeToJD();
  void jdToDateTime_data();
  void jdToDateTime();
  void siderealTime_data();
  void siderealTime();
  void timeZoneBiasInjected();
  void timeZoneBiasFromCLibrary_data();
  void timeZoneBiasFromCLibrary();
  void utcToLocal();

  void nutationTable();
  void moonTables();
  void seasonTable();

  void sunAtJ2000();
  void sunSolstices_data();
  void sunSolstices();
  void sunRightAscensionRange_data();
  void sunRightAscensionRange();

  void moonBookExample();
  void moonParallaxBookExample();
  void topocentricAtEquator();
  void phaseAngle_data();
  void phaseAngle();
  void moonDistanceRange();
};

// ---- Angles ----------------------------------------------------------------------

void TestTimeFunc::normalizeAngle_data() {
  QTest::addColumn<double>("a");
  QTest::addColumn<double>("expected");
  QTest::newRow("negative") << -30.0 << 330.0;
  QTest::newRow("720 whole turns") << 720.0 << 0.0;
  QTest::newRow("540 ties up") << 540.0 << 180.0;    // 1.5 rounds to 2: -180, then +360
  QTest::newRow("180 ties down") << 180.0 << 180.0;  // 0.5 rounds to 0
  QTest::newRow("900 ties to even") << 900.0 << 180.0;  // 2.5 rounds to 2
  QTest::newRow("-180") << -180.0 << 180.0;          // -0.5 rounds to 0, then +360
  QTest::newRow("359.5") << 359.5 << 359.5;
  QTest::newRow("large") << 481267.88134236 << std::fmod(481267.88134236, 360.0);
  QTest::newRow("large negative") << -1934.136261 << 360 - std::fmod(1934.136261, 360.0);
}

void TestTimeFunc::normalizeAngle() {
  QFETCH(double, a);
  QFETCH(double, expected);
  const Real r = NormalizeAngle(a);
  QVERIFY2(r >= 0 && r < 360, qPrintable(show(r)));
  // The subtraction of 360 k is exact in 80 bits; the expected values are doubles.
  QVERIFY2(near(r, expected, 1e-10L), qPrintable(show(r)));
}

void TestTimeFunc::normalizeAngleNoTurnFits() {
  // The whole number of turns is a 32-bit integer: beyond 360 * 2^31 degrees no
  // reduction exists, which is an invalid operation (and not a silent wrong angle).
  std::feclearexcept(FE_ALL_EXCEPT);
  QVERIFY(std::isnan(NormalizeAngle(1e15L)));
  QVERIFY(std::fetestexcept(FE_INVALID));
  std::feclearexcept(FE_ALL_EXCEPT);
  QVERIFY(std::isnan(NormalizeAngle(std::numeric_limits<Real>::quiet_NaN())));
  QVERIFY(std::fetestexcept(FE_INVALID));
  std::feclearexcept(FE_ALL_EXCEPT);
  QVERIFY(near(NormalizeAngle(360.0L * 2147483000), 0, 0));
}

void TestTimeFunc::degreeTrig_data() {
  QTest::addColumn<double>("a");
  QTest::addColumn<double>("sin");
  QTest::addColumn<double>("cos");
  QTest::newRow("0") << 0.0 << 0.0 << 1.0;
  QTest::newRow("30") << 30.0 << 0.5 << std::sqrt(3.0) / 2;
  QTest::newRow("90") << 90.0 << 1.0 << 0.0;
  QTest::newRow("-90") << -90.0 << -1.0 << 0.0;
  QTest::newRow("210") << 210.0 << -0.5 << -std::sqrt(3.0) / 2;
  QTest::newRow("750 = 30") << 750.0 << 0.5 << std::sqrt(3.0) / 2;
  QTest::newRow("-330 = 30") << -330.0 << 0.5 << std::sqrt(3.0) / 2;
}

void TestTimeFunc::degreeTrig() {
  QFETCH(double, a);
  QFETCH(double, sin);
  QFETCH(double, cos);
  // Expected values are doubles: 1e-15.
  QVERIFY2(near(SinD(a), sin, 1e-15L), qPrintable(show(SinD(a))));
  QVERIFY2(near(CosD(a), cos, 1e-15L), qPrintable(show(CosD(a))));
  if (std::fabs(cos) > 0.1)
    QVERIFY(near(TanD(a), Real(sin) / Real(cos), 1e-15L));
}

void TestTimeFunc::arcTan2D_data() {
  QTest::addColumn<double>("y");
  QTest::addColumn<double>("x");
  QTest::addColumn<double>("expected");
  // Range (-90, 270): not normalised.
  QTest::newRow("second quadrant") << 1.0 << -1.0 << 135.0;
  QTest::newRow("third quadrant 225, not -135") << -1.0 << -1.0 << 225.0;
  QTest::newRow("fourth quadrant -45") << -1.0 << 1.0 << -45.0;
  QTest::newRow("first quadrant") << 1.0 << 1.0 << 45.0;
  QTest::newRow("x = 0, y > 0") << 2.0 << 0.0 << 90.0;
}

void TestTimeFunc::arcTan2D() {
  QFETCH(double, y);
  QFETCH(double, x);
  QFETCH(double, expected);
  QVERIFY2(near(ArcTan2D(y, x), expected, 1e-15L), qPrintable(show(ArcTan2D(y, x))));
}

void TestTimeFunc::inverseDegrees() {
  QVERIFY(near(ArcSinD(0.5L), 30, 1e-15L));
  QVERIFY(near(ArcCosD(0.5L), 60, 1e-15L));
  QVERIFY(near(ArcTanD(1), 45, 1e-15L));
  QVERIFY(near(ArcTanD(-1), -45, 1e-15L));
  QCOMPARE(ArcCosD(1), Real(0));  // limits at +-1
  QVERIFY(near(ArcCosD(-1), 180, 1e-15L));
  QVERIFY(near(ArcSinD(-1), -90, 1e-15L));
}

// ---- Time scales -----------------------------------------------------------------

void TestTimeFunc::dateTimeToJD_data() {
  QTest::addColumn<double>("value");
  QTest::addColumn<double>("jd");
  QTest::newRow("2000-01-01 0h") << EncodeDate(2000, 1, 1) << 2451544.5;
  QTest::newRow("2000-01-01 12h") << EncodeDate(2000, 1, 1) + 0.5 << 2451545.0;
  QTest::newRow("1582-10-15, first Gregorian day") << EncodeDate(1582, 10, 15) << 2299160.5;
  QTest::newRow("1582-10-14 before it: 0") << EncodeDate(1582, 10, 14) << 0.0;
  QTest::newRow("1582-10-14 23h: 0") << EncodeDate(1582, 10, 14) + 23.0 / 24 << 0.0;
  QTest::newRow("epoch") << 0.0 << 2415018.5;
  QTest::newRow("negative serial -99.75") << -99.75 << 2414918.75;
}

void TestTimeFunc::dateTimeToJD() {
  QFETCH(double, value);
  QFETCH(double, jd);
  QCOMPARE(DateTimeToJD(value), Real(jd));  // exact: the sum fits in 64 bits
}

void TestTimeFunc::jdToDateTime_data() {
  QTest::addColumn<double>("jd");
  QTest::addColumn<double>("value");
  QTest::newRow("J2000.0") << 2451545.0 << EncodeDate(2000, 1, 1) + 0.5;
  QTest::newRow("1582-10-15 0h") << 2299160.5 << EncodeDate(1582, 10, 15);
  // Below 1582-10-15 the conversion gives 0 (1899-12-30), not a Julian-calendar date.
  QTest::newRow("2299160.0 below: 0") << 2299160.0 << 0.0;
  QTest::newRow("1500: 0") << 2268923.5 << 0.0;
  QTest::newRow("year -1000: 0") << 1355807.5 << 0.0;
  QTest::newRow("zero") << 0.0 << 0.0;
}

void TestTimeFunc::jdToDateTime() {
  QFETCH(double, jd);
  QFETCH(double, value);
  QCOMPARE(JDToDateTime(jd), value);
}

void TestTimeFunc::siderealTime_data() {
  QTest::addColumn<double>("value");
  QTest::addColumn<double>("degrees");
  QTest::addColumn<double>("tol");
  // At J2000.0 the series is its constant term.
  QTest::newRow("J2000.0") << EncodeDate(2000, 1, 1) + 0.5 << 280.46061837 << 1e-12;
  // Meeus' example: 1987 April 10, 0h UT, mean sidereal time 13h10m46.3668s.
  QTest::newRow("1987-04-10 0h") << EncodeDate(1987, 4, 10) << (13 + 10 / 60.0 + 46.3668 / 3600) * 15
                                 << 0.0001 / 3600 * 15;
  // Meeus' example: 1987 April 10, 19h21m00s UT: 8h34m57.0896s.
  QTest::newRow("1987-04-10 19:21") << EncodeDate(1987, 4, 10) + (19 + 21 / 60.0) / 24
                                    << (8 + 34 / 60.0 + 57.0896 / 3600) * 15 << 0.0001 / 3600 * 15;
}

void TestTimeFunc::siderealTime() {
  QFETCH(double, value);
  QFETCH(double, degrees);
  QFETCH(double, tol);
  const Real s = SiderealTime(value);
  QVERIFY(s >= 0 && s < 360);
  QVERIFY2(near(s, degrees, tol), qPrintable(show(s)));
}

void TestTimeFunc::timeZoneBiasInjected() {
  {
    ScopedBias bias(-60);
    QCOMPARE(TimeZoneBias(), -60);
  }
  {
    ScopedBias bias(330);
    QCOMPARE(TimeZoneBias(), 330);
  }
  QCOMPARE(TimeZoneBias(), 0);  // back to the machine's: the tests run in UTC
}

void TestTimeFunc::timeZoneBiasFromCLibrary_data() {
  QTest::addColumn<QString>("tz");
  QTest::addColumn<int>("bias");
  // POSIX zone strings without daylight rules, so the answer does not depend on today.
  QTest::newRow("UTC") << "UTC" << 0;
  QTest::newRow("one hour east") << "XST-1" << -60;
  QTest::newRow("five hours west") << "XST5" << 300;
  QTest::newRow("half hour east") << "XST-5:30" << -330;
  // Daylight time all year round (the rule switches at Jan 1 and back at Dec 31 24h):
  // standard offset +1 east plus one hour of daylight time.
  QTest::newRow("daylight in force") << "XST-1XDT,0/0,J365/25" << -120;
}

void TestTimeFunc::timeZoneBiasFromCLibrary() {
  QFETCH(QString, tz);
  QFETCH(int, bias);
  const QByteArray z = tz.toLatin1();
  ScopedTZ scoped(z.constData());
  QCOMPARE(TimeZoneBias(), bias);
}

void TestTimeFunc::utcToLocal() {
  ScopedBias bias(-60);  // one hour east of Greenwich
  QVERIFY(std::fabs(UtcToLocal(36526.0) - (36526.0 + 1.0 / 24)) < 1e-11);
  ScopedBias west(300);
  QVERIFY(std::fabs(UtcToLocal(36526.5) - (36526.5 - 5.0 / 24)) < 1e-11);
}

// ---- Tables ----------------------------------------------------------------------

void TestTimeFunc::nutationTable() {
  using Tables::kNutationTerms;
  static_assert(std::size(kNutationTerms) == 31);
  // First, second and last rows of the book's table (IAU 1980), coefficients in
  // 0.0001", time coefficients in tenths of that.
  const auto& first = kNutationTerms[0];
  QCOMPARE(first.Mult[4], 1);
  QCOMPARE(first.Mult[0] | first.Mult[1] | first.Mult[2] | first.Mult[3], 0);
  QCOMPARE(first.SinConst, -171996);
  QCOMPARE(first.SinTTenths, -1742);
  QCOMPARE(first.CosConst, 92025);
  QCOMPARE(first.CosTTenths, 89);
  const auto& second = kNutationTerms[1];
  QCOMPARE((QList<int>{second.Mult[0], second.Mult[1], second.Mult[2], second.Mult[3], second.Mult[4]}),
           (QList<int>{-2, 0, 0, 2, 2}));
  QCOMPARE(second.SinConst, -13187);
  QCOMPARE(second.SinTTenths, -16);
  QCOMPARE(second.CosConst, 5736);
  QCOMPARE(second.CosTTenths, -31);
  const auto& last = kNutationTerms[30];
  QCOMPARE((QList<int>{last.Mult[0], last.Mult[1], last.Mult[2], last.Mult[3], last.Mult[4]}),
           (QList<int>{0, 1, 0, 0, 1}));
  QCOMPARE(last.SinConst, -15);
  QCOMPARE(last.SinTTenths, 0);
  QCOMPARE(last.CosConst, 9);
  QCOMPARE(last.CosTTenths, 0);
  // Column sums of the 31 rows, a check on the transcription.
  int mult[5] = {0, 0, 0, 0, 0};
  long sinC = 0, sinT = 0, cosC = 0, cosT = 0;
  for (const auto& r : kNutationTerms) {
    for (int j = 0; j < 5; ++j)
      mult[j] += r.Mult[j];
    sinC += r.SinConst;
    sinT += r.SinTTenths;
    cosC += r.CosConst;
    cosT += r.CosTTenths;
  }
  QCOMPARE(mult[0], -10);  // D
  QCOMPARE(mult[1], 6);    // M
  QCOMPARE(mult[2], 5);    // M'
  QCOMPARE(mult[3], 36);   // F
  QCOMPARE(mult[4], 34);   // Omega
  QCOMPARE(sinC, -184082L);
  QCOMPARE(sinT, -1787L);  // -178.7
  QCOMPARE(cosC, 98268L);
  QCOMPARE(cosT, 53L);     // 5.3
}

void TestTimeFunc::moonTables() {
  using Tables::kMoonBTerms;
  using Tables::kMoonLRTerms;
  static_assert(std::size(kMoonLRTerms) == 60);
  static_assert(std::size(kMoonBTerms) == 60);
  const auto& f = kMoonLRTerms[0];
  QCOMPARE((QList<int>{f.D, f.M, f.Mp, f.F, f.SigmaL, f.SigmaR}),
           (QList<int>{0, 0, 1, 0, 6288774, -20905355}));
  const auto& l = kMoonLRTerms[59];
  QCOMPARE((QList<int>{l.D, l.M, l.Mp, l.F, l.SigmaL, l.SigmaR}), (QList<int>{2, 0, -1, -2, 0, 8752}));
  const auto& fb = kMoonBTerms[0];
  QCOMPARE((QList<int>{fb.D, fb.M, fb.Mp, fb.F, fb.SigmaB}), (QList<int>{0, 0, 0, 1, 5128122}));
  const auto& lb = kMoonBTerms[59];
  QCOMPARE((QList<int>{lb.D, lb.M, lb.Mp, lb.F, lb.SigmaB}), (QList<int>{2, -2, 0, 1, 107}));
  long sl = 0, sr = 0, sb = 0;
  for (const auto& r : kMoonLRTerms) {
    sl += r.SigmaL;
    sr += r.SigmaR;
  }
  for (const auto& r : kMoonBTerms)
    sb += r.SigmaB;
  QCOMPARE(sl, 8279751L);
  QCOMPARE(sr, -28257908L);
  QCOMPARE(sb, 6044003L);
}

void TestTimeFunc::seasonTable() {
  using Tables::kSeasonTerms;
  static_assert(std::size(kSeasonTerms) == 24);
  QCOMPARE(kSeasonTerms[0].A, 485);
  QCOMPARE(kSeasonTerms[0].B, 324.96L);
  QCOMPARE(kSeasonTerms[0].C, 1934.136L);
  QCOMPARE(kSeasonTerms[23].A, 8);
  QCOMPARE(kSeasonTerms[23].B, 15.45L);
  QCOMPARE(kSeasonTerms[23].C, 16859.074L);
  int sum = 0;
  for (const auto& t : kSeasonTerms)
    sum += t.A;
  QCOMPARE(sum, 1978);
  // The June-solstice quadratic term of the early table (a known misprint elsewhere
  // reads -0.05232).
  QCOMPARE(Tables::kSeasonMeanEarly[kJuneSolstice].c, -0.05323L);
}

// ---- Sun ---------------------------------------------------------------------------

void TestTimeFunc::sunAtJ2000() {
  // T = 0: L0 = 280.46645, M = 357.5291, e = 0.016708617; the figures below are
  // those of the formulas, rounded as written beside them.
  TBodyPosition p;
  p.Parallax = 12.5;  // the sun routines leave it alone
  SunPosition(p, EncodeDate(2000, 1, 1) + 0.5);
  QVERIFY2(near(p.Longitude, 280.363, 0.0005L), qPrintable(show(p.Longitude)));
  QCOMPARE(p.Latitude, Real(0));
  QVERIFY2(near(p.RightAscension, -78.73, 0.005L), qPrintable(show(p.RightAscension)));  // below 0
  QVERIFY2(near(p.Declination, -23.03, 0.005L), qPrintable(show(p.Declination)));
  QVERIFY2(near(p.DistanceKm / 1e6, 147.10, 0.005L), qPrintable(show(p.DistanceKm)));
  QCOMPARE(p.Parallax, Real(12.5));
  QVERIFY2(near(SunDistance(EncodeDate(2000, 1, 1) + 0.5), 0.9833, 0.00005L),
           qPrintable(show(SunDistance(EncodeDate(2000, 1, 1) + 0.5))));
  QCOMPARE(SunDistance(EncodeDate(2000, 1, 1) + 0.5), p.DistanceKm / 149597869);
}

void TestTimeFunc::sunSolstices_data() {
  QTest::addColumn<double>("date");
  QTest::addColumn<double>("declination");
  // The obliquity of the ecliptic, 23.44 to two decimals.
  QTest::newRow("june") << EncodeDate(2000, 6, 21) + 1.0 / 24 << 23.44;
  QTest::newRow("december") << EncodeDate(2000, 12, 21) + 13.0 / 24 << -23.44;
}

void TestTimeFunc::sunSolstices() {
  QFETCH(double, date);
  QFETCH(double, declination);
  TBodyPosition p;
  SunPosition(p, date);
  QVERIFY2(near(p.Declination, declination, 0.005L), qPrintable(show(p.Declination)));
}

void TestTimeFunc::sunRightAscensionRange_data() {
  QTest::addColumn<double>("date");
  QTest::addColumn<double>("lowest");
  QTest::addColumn<double>("highest");
  // Longitude in the third quadrant (about 230 on 2000-11-22): alpha in (180, 270).
  QTest::newRow("third quadrant") << EncodeDate(2000, 11, 22) << 180.0 << 270.0;
  // Longitude just below 360 (about 359.9 on 2000-03-20 0h): alpha slightly below 0.
  QTest::newRow("just below the equinox") << EncodeDate(2000, 3, 20) << -1.0 << 0.0;
  // Second quadrant (about 120 in late July): between 90 and 180.
  QTest::newRow("second quadrant") << EncodeDate(2000, 7, 23) << 90.0 << 180.0;
}

void TestTimeFunc::sunRightAscensionRange() {
  QFETCH(double, date);
  QFETCH(double, lowest);
  QFETCH(double, highest);
  TBodyPosition p;
  SunPosition(p, date);
  QVERIFY2(p.RightAscension > lowest && p.RightAscension < highest,
           qPrintable(show(p.Longitude) + " " + show(p.RightAscension)));
}

// ---- Moon --------------------------------------------------------------------------

void TestTimeFunc::moonBookExample() {
  // Meeus' worked example, 1992 April 12, 0h: the figures of these formulas, to the
  // last decimal given (one unit of it as the tolerance).
  const double d = EncodeDate(1992, 4, 12);
  TBodyPosition p;
  MoonPosition(p, d);
  QVERIFY2(near(p.Longitude, 133.16727, 1e-5L), qPrintable(show(p.Longitude)));
  QVERIFY2(near(p.Latitude, -3.22913, 1e-5L), qPrintable(show(p.Latitude)));
  QVERIFY2(near(p.DistanceKm, 368409.7, 0.1L), qPrintable(show(p.DistanceKm)));
  QVERIFY2(near(p.RightAscension, 134.68847, 1e-5L), qPrintable(show(p.RightAscension)));
  QVERIFY2(near(p.Declination, 13.76836, 1e-5L), qPrintable(show(p.Declination)));
  QCOMPARE(MoonDistance(d), p.DistanceKm);
  // The book's phase angle 69.0756 and illuminated fraction 0.6786 come from the full
  // VSOP87 sun, ours from the shorter series: 0.005 degrees, and k to half a unit of
  // its fourth decimal (k = (1 + cos i) / 2 moves 0.0001 for 0.013 degrees here).
  QVERIFY2(near(LunarPhaseAngle(d), 69.0756, 0.005L), qPrintable(show(LunarPhaseAngle(d))));
  QVERIFY2(near(MoonIllumination(d), 0.6786, 0.00005L), qPrintable(show(MoonIllumination(d))));
}

void TestTimeFunc::moonParallaxBookExample() {
  // Same instant: equatorial horizontal parallax 0.991990 in the book; these formulas
  // give 0.99197 (their own distance and constants).
  const double d = EncodeDate(1992, 4, 12);
  TBodyPosition p;
  MoonPosition(p, d);
  const TBodyPosition geo = p;
  TopocentricCorrection(p, d, 52, -13, 0);
  QVERIFY2(near(p.Parallax, 0.99197, 1e-5L), qPrintable(show(p.Parallax)));
  // lambda, beta and Delta are untouched; alpha and delta move by less than a degree.
  QCOMPARE(p.Longitude, geo.Longitude);
  QCOMPARE(p.Latitude, geo.Latitude);
  QCOMPARE(p.DistanceKm, geo.DistanceKm);
  QVERIFY(p.RightAscension != geo.RightAscension);
  QVERIFY(near(p.RightAscension, geo.RightAscension, 1));
  QVERIFY(near(p.Declination, geo.Declination, 1));
}

void TestTimeFunc::topocentricAtEquator() {
  // At the equator rho sin phi' = 0 and rho cos phi' = 1: with the moon on the
  // meridian (H = 0) the right ascension stays and the declination becomes
  // atan(sin(delta) / (cos(delta) - sin(pi))).
  const double d = EncodeDate(2000, 3, 1);
  TBodyPosition p;
  MoonPosition(p, d);
  const Real alpha = p.RightAscension, delta = p.Declination;
  const Real lonWest = SiderealTime(d) - alpha;  // puts the moon on the meridian
  TopocentricCorrection(p, d, 0, lonWest, 0);
  const Real sp = SinD(p.Parallax);
  QVERIFY2(near(p.RightAscension, alpha, 1e-12L), qPrintable(show(p.RightAscension - alpha)));
  QVERIFY2(near(p.Declination, ArcTanD(SinD(delta) / (CosD(delta) - sp)), 1e-12L),
           qPrintable(show(p.Declination)));
}

void TestTimeFunc::phaseAngle_data() {
  QTest::addColumn<double>("date");
  QTest::addColumn<double>("angle");
  QTest::addColumn<double>("angleTol");
  QTest::addColumn<double>("illumination");
  QTest::addColumn<double>("illumTol");
  // Figures of these formulas around the quarters and syzygies of January 2000, to
  // the decimals written (half a unit of the last one, rounded up).
  QTest::newRow("2000-01-06 18h, still waning") << EncodeDate(2000, 1, 6) + 0.75 << -178.36 << 0.01
                                                << 0.0002 << 0.0001;
  QTest::newRow("2000-01-21 4h, still waxing") << EncodeDate(2000, 1, 21) + 4.0 / 24 << 0.52 << 0.01
                                               << 0.99998 << 0.00001;
  QTest::newRow("2000-01-14 13h, first quarter") << EncodeDate(2000, 1, 14) + 13.0 / 24 << 90.15
                                                 << 0.01 << 0.4987 << 0.0001;
  QTest::newRow("2000-01-28 7h, last quarter") << EncodeDate(2000, 1, 28) + 7.0 / 24 << -89.40 << 0.01
                                               << 0.5052 << 0.0001;
}

void TestTimeFunc::phaseAngle() {
  QFETCH(double, date);
  QFETCH(double, angle);
  QFETCH(double, angleTol);
  QFETCH(double, illumination);
  QFETCH(double, illumTol);
  const Real i = LunarPhaseAngle(date);
  QVERIFY2(near(i, angle, angleTol), qPrintable(show(i)));
  QVERIFY(i > -180 && i < 180);
  const Real k = MoonIllumination(date);
  QVERIFY2(near(k, illumination, illumTol), qPrintable(show(k)));
}

void TestTimeFunc::moonDistanceRange() {
  // Perigee and apogee bounds of the lunar orbit, sampled every 6 hours over 2000-2003.
  Real lo = 1e9, hi = 0;
  for (double d = EncodeDate(2000, 1, 1); d < EncodeDate(2004, 1, 1); d += 0.25) {
    const Real r = MoonDistance(d);
    lo = std::min(lo, r);
    hi = std::max(hi, r);
  }
  QVERIFY2(lo > 356000 && lo < 358000, qPrintable(show(lo)));
  QVERIFY2(hi > 405500 && hi < 407000, qPrintable(show(hi)));
}

QTEST_APPLESS_MAIN(TestTimeFunc)
#include "tst_timefunc.moc"
