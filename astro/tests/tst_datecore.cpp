// Gregorian encoding and decoding of date-time values, weekday, day serials, clocks.
#include <QtTest>

#include <ctime>

#include "DateCore.h"

using namespace DateCore;

class TestDateCore : public QObject {
  Q_OBJECT

private slots:
  void encodeDecode_data();
  void encodeDecode();
  void invalidDates_data();
  void invalidDates();
  void floorSemantics_data();
  void floorSemantics();
  void dayOfWeek_data();
  void dayOfWeek();
  void leapYears_data();
  void leapYears();
  void encodeTime();
  void fixedClock();
  void systemClockIsLocal();
};

void TestDateCore::encodeDecode_data() {
  QTest::addColumn<int>("year");
  QTest::addColumn<int>("month");
  QTest::addColumn<int>("day");
  QTest::addColumn<double>("serial");
  // Serials of the date-time value: day 0 is 1899-12-30.
  QTest::newRow("epoch") << 1899 << 12 << 30 << 0.0;
  QTest::newRow("day one") << 1899 << 12 << 31 << 1.0;
  QTest::newRow("1900-01-01") << 1900 << 1 << 1 << 2.0;
  QTest::newRow("2000-01-01") << 2000 << 1 << 1 << 36526.0;
  QTest::newRow("2000-02-29") << 2000 << 2 << 29 << 36585.0;
  QTest::newRow("gregorian start") << 1582 << 10 << 15 << -115858.0;
  QTest::newRow("first supported") << 1 << 1 << 1 << -693593.0;
  QTest::newRow("last supported") << 9999 << 12 << 31 << 2958465.0;
}

void TestDateCore::encodeDecode() {
  QFETCH(int, year);
  QFETCH(int, month);
  QFETCH(int, day);
  QFETCH(double, serial);
  TDateTime v = -1;
  QVERIFY(TryEncodeDate(year, month, day, v));
  QCOMPARE(v, serial);
  int y = 0, m = 0, d = 0;
  QVERIFY(TryDecodeDate(serial + 0.75, y, m, d));  // the time of day does not change the day
  QCOMPARE(y, year);
  QCOMPARE(m, month);
  QCOMPARE(d, day);
}

void TestDateCore::invalidDates_data() {
  QTest::addColumn<int>("year");
  QTest::addColumn<int>("month");
  QTest::addColumn<int>("day");
  QTest::newRow("year 0") << 0 << 1 << 1;
  QTest::newRow("year 10000") << 10000 << 1 << 1;
  QTest::newRow("month 13") << 2000 << 13 << 1;
  QTest::newRow("day 0") << 2000 << 1 << 0;
  QTest::newRow("1900-02-29") << 1900 << 2 << 29;
  QTest::newRow("april 31") << 2021 << 4 << 31;
}

void TestDateCore::invalidDates() {
  QFETCH(int, year);
  QFETCH(int, month);
  QFETCH(int, day);
  TDateTime v = 0;
  QVERIFY(!TryEncodeDate(year, month, day, v));
  QVERIFY_THROWS_EXCEPTION(EConvertError, EncodeDate(year, month, day));
}

void TestDateCore::floorSemantics_data() {
  QTest::addColumn<double>("value");
  QTest::addColumn<int>("serial");
  QTest::addColumn<double>("timeOfDay");
  // The day of a value is the largest whole number not above it.
  QTest::newRow("-99.75 is 6h on day -100") << -99.75 << -100 << 0.25;
  QTest::newRow("-0.5 is noon on day -1") << -0.5 << -1 << 0.5;
  QTest::newRow("whole negative") << -3.0 << -3 << 0.0;
  QTest::newRow("positive") << 36526.5 << 36526 << 0.5;
}

void TestDateCore::floorSemantics() {
  QFETCH(double, value);
  QFETCH(int, serial);
  QFETCH(double, timeOfDay);
  QCOMPARE(DaySerial(value), serial);
  QCOMPARE(TimeOf(value), timeOfDay);
  int y = 0, m = 0, d = 0, y2 = 0, m2 = 0, d2 = 0;
  QVERIFY(TryDecodeDate(value, y, m, d));
  QVERIFY(TryDecodeDate(serial, y2, m2, d2));
  QCOMPARE(y, y2);
  QCOMPARE(m, m2);
  QCOMPARE(d, d2);
}

void TestDateCore::dayOfWeek_data() {
  QTest::addColumn<double>("value");
  QTest::addColumn<int>("weekday");
  // 1 = Sunday .. 7 = Saturday; 1899-12-30 was a Saturday, 2000-01-01 a Saturday.
  QTest::newRow("epoch saturday") << 0.0 << 7;
  QTest::newRow("epoch+1 sunday") << 1.0 << 1;
  QTest::newRow("2000-01-01 saturday") << 36526.0 << 7;
  QTest::newRow("2021-01-04 monday") << EncodeDate(2021, 1, 4) << 2;
  QTest::newRow("-99.75 is on day -100, 1899-09-21, thursday") << -99.75 << 5;
  QTest::newRow("day -1 friday") << -0.25 << 6;
}

void TestDateCore::dayOfWeek() {
  QFETCH(double, value);
  QFETCH(int, weekday);
  QCOMPARE(DayOfWeek(value), weekday);
}

void TestDateCore::leapYears_data() {
  QTest::addColumn<int>("year");
  QTest::addColumn<bool>("leap");
  QTest::newRow("1900 century") << 1900 << false;
  QTest::newRow("2000 four centuries") << 2000 << true;
  QTest::newRow("2024") << 2024 << true;
  QTest::newRow("2023") << 2023 << false;
}

void TestDateCore::leapYears() {
  QFETCH(int, year);
  QFETCH(bool, leap);
  QCOMPARE(IsLeapYear(year), leap);
}

void TestDateCore::encodeTime() {
  QCOMPARE(EncodeTime(12, 0, 0, 0), 0.5);
  QCOMPARE(EncodeTime(6, 0, 0, 0), 0.25);
  QCOMPARE(EncodeTime(0, 0, 0, 0), 0.0);
}

void TestDateCore::fixedClock() {
  FixedClock c(36526.25);
  QCOMPARE(c.Now(), 36526.25);
  c.Set(1.5);
  const IClock& i = c;
  QCOMPARE(i.Now(), 1.5);
}

void TestDateCore::systemClockIsLocal() {
  // In UTC the system clock's date-time is the Unix time. The bounds come from the
  // same clock as Now() (time() reads a coarser one, which may still show the last
  // second just after a second has begun) and allow Now()'s millisecond truncation.
  qputenv("TZ", "UTC");
  tzset();
  const auto unixDays = [] {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    return (static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9) / 86400 +
           25569;
  };
  const double before = unixDays();
  const double now = systemClock().Now();
  const double after = unixDays();
  const double millisecond = 1.0 / 86400000;
  QVERIFY(now >= before - millisecond - 1e-9);
  QVERIFY(now <= after + 1e-9);
}

QTEST_APPLESS_MAIN(TestDateCore)
#include "tst_datecore.moc"
