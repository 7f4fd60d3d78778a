// Equinoxes and solstices: mean instants, periodic terms, range and local shift.
#include <QtTest>

#include <cmath>

#include "DateCore.h"
#include "TimeFunc.h"
#include "ScopedTimeZoneBias.h"

using namespace TimeFunc;
using DateCore::EncodeDate;

namespace {

using ScopedBias = TestSupport::ScopedTimeZoneBias;

// Instants are given to the minute (rounded): half a minute either way.
constexpr double kHalfMinute = 0.5 / 1440 + 1e-9;

double at(int y, int mo, int d, int h, int mi) { return EncodeDate(y, mo, d) + (h * 60 + mi) / 1440.0; }

QString show(double v) {
  int y, m, d;
  DateCore::DecodeDate(v, y, m, d);
  const double min = (v - std::floor(v)) * 1440;
  return QString::asprintf("%04d-%02d-%02d %02d:%06.3f", y, m, d, int(min / 60), std::fmod(min, 60.0));
}

}  // namespace

class TestSeasonStart : public QObject {
  Q_OBJECT

private slots:
  void init() { SetTimeZoneSource(&m_utc); }
  void cleanup() { SetTimeZoneSource(nullptr); }

  void instants_data();
  void instants();
  void bookExample();
  void range_data();
  void range();
  void rangeErrorMessage();
  void beforeGregorianGivesEpoch_data();
  void beforeGregorianGivesEpoch();
  void selectorOutsideRange();
  void localShift();
  void instantIsUniversal();

private:
  FixedTimeZoneSource m_utc{0};
};

void TestSeasonStart::instants_data() {
  QTest::addColumn<int>("year");
  QTest::addColumn<int>("season");
  QTest::addColumn<double>("expected");
  // Instants of the formulas (dynamical time, shown as if universal), to the minute;
  // they agree with published equinox and solstice times within about a minute.
  QTest::newRow("1962 June solstice") << 1962 << kJuneSolstice << at(1962, 6, 21, 21, 25);
  QTest::newRow("2000 March equinox") << 2000 << kMarchEquinox << at(2000, 3, 20, 7, 36);
  QTest::newRow("2000 June solstice") << 2000 << kJuneSolstice << at(2000, 6, 21, 1, 49);
  QTest::newRow("2000 September equinox") << 2000 << kSeptemberEquinox << at(2000, 9, 22, 17, 29);
  QTest::newRow("2000 December solstice") << 2000 << kDecemberSolstice << at(2000, 12, 21, 13, 39);
  QTest::newRow("2024 March equinox") << 2024 << kMarchEquinox << at(2024, 3, 20, 3, 8);
  QTest::newRow("3000 December solstice, last year") << 3000 << kDecemberSolstice << at(3000, 12, 22, 5, 18);
  // The first event with a real date: 22 December 1582, about 01:56.
  QTest::newRow("1582 December solstice") << 1582 << kDecemberSolstice << at(1582, 12, 22, 1, 56);
}

void TestSeasonStart::instants() {
  QFETCH(int, year);
  QFETCH(int, season);
  QFETCH(double, expected);
  const double v = SeasonStart(year, season);
  QVERIFY2(std::fabs(v - expected) <= kHalfMinute, qPrintable(show(v)));
}

void TestSeasonStart::bookExample() {
  // Meeus' worked example: June solstice 1962, JDE 2437837.39245.
  const double v = SeasonStart(1962, kJuneSolstice);
  QVERIFY2(std::fabs(v - (2437837.39245 - 2415018.5)) < 0.000005, qPrintable(QString::number(v, 'f', 6)));
}

void TestSeasonStart::range_data() {
  QTest::addColumn<int>("year");
  QTest::addColumn<bool>("raises");
  QTest::newRow("-1001 raises") << -1001 << true;
  QTest::newRow("-1000 first accepted") << -1000 << false;
  QTest::newRow("999 last of the early table") << 999 << false;
  QTest::newRow("1000 first of the late table") << 1000 << false;
  QTest::newRow("3000 last accepted") << 3000 << false;
  QTest::newRow("3001 raises") << 3001 << true;
}

void TestSeasonStart::range() {
  QFETCH(int, year);
  QFETCH(bool, raises);
  for (int s = 0; s < 4; ++s) {
    if (raises)
      QVERIFY_THROWS_EXCEPTION(E_OutOfAlgorithRange, SeasonStart(year, s));
    else
      SeasonStart(year, s);  // must not raise
  }
}

void TestSeasonStart::rangeErrorMessage() {
  try {
    SeasonStart(3001, 0);
    QFAIL("no error raised");
  } catch (const std::exception& e) {  // derived from the common error base
    QCOMPARE(QString::fromLatin1(e.what()), QStringLiteral("Out of range of the algorithm"));
  }
}

void TestSeasonStart::beforeGregorianGivesEpoch_data() {
  QTest::addColumn<int>("year");
  QTest::addColumn<int>("season");
  // Instants before 15 October 1582 convert to 0 (1899-12-30 0h), not to a date.
  for (int s = 0; s < 4; ++s)
    QTest::newRow(qPrintable(QString("1500 selector %1").arg(s))) << 1500 << s;
  QTest::newRow("1582 March") << 1582 << kMarchEquinox;
  QTest::newRow("1582 June") << 1582 << kJuneSolstice;
  QTest::newRow("1582 September") << 1582 << kSeptemberEquinox;
  QTest::newRow("-1000 December") << -1000 << kDecemberSolstice;
}

void TestSeasonStart::beforeGregorianGivesEpoch() {
  QFETCH(int, year);
  QFETCH(int, season);
  QCOMPARE(SeasonStart(year, season), 0.0);
}

void TestSeasonStart::selectorOutsideRange() {
  // No mean instant (0): converted like any early instant, to 0.
  QCOMPARE(SeasonStart(2000, 4), 0.0);
  QCOMPARE(SeasonStart(2000, -1), 0.0);
}

void TestSeasonStart::localShift() {
  // With the machine one hour east of Greenwich (bias -60) every result is one hour
  // later; 1e-9 day covers the rounding of the serial to double.
  double utc[4];
  for (int s = 0; s < 4; ++s)
    utc[s] = SeasonStart(2024, s);
  const double early = SeasonStart(1500, 0);
  ScopedBias east(-60);
  for (int s = 0; s < 4; ++s)
    QVERIFY(std::fabs(SeasonStart(2024, s) - (utc[s] + 1.0 / 24)) < 1e-9);
  // Early instants shift as well: 1899-12-30 01:00.
  QVERIFY(std::fabs(SeasonStart(1500, 0) - (early + 1.0 / 24)) < 1e-9);
}

void TestSeasonStart::instantIsUniversal() {
  // SeasonInstant is the instant before any offset: under a bias SeasonStart is it
  // plus the offset, exactly (both round the same sum to double), and it raises alike.
  ScopedBias east(-120);
  for (int s = 0; s < 4; ++s) QCOMPARE(SeasonStart(2026, s), UtcToLocal(SeasonInstant(2026, s)));
  QVERIFY(std::fabs(SeasonInstant(2000, kJuneSolstice) - at(2000, 6, 21, 1, 49)) <= kHalfMinute);
  QVERIFY_THROWS_EXCEPTION(E_OutOfAlgorithRange, SeasonInstant(3001, 0));
}

QTEST_APPLESS_MAIN(TestSeasonStart)
#include "tst_seasonstart.moc"
