// Day of the year, days in a month and ISO 8601 week numbers.
#include <QtTest>

#include "DateCore.h"
#include "VelUtils.h"

using DateCore::EncodeDate;

// Checks day-of-year, month-length and ISO week arithmetic against known dates. Qt Test runs a
// _data slot first to fill a table, then runs its partner once per row, where QFETCH reads the
// columns by name, so column names and types must match on both sides. Two slots have no table:
// one sweeps a range of years, the other expects exceptions. Out-of-range dates yield 0 from
// DayOfYear but an EConvertError from WeekOfYear.
class TestVelUtils : public QObject {
  Q_OBJECT

private slots:
  void daysInMonth_data();
  void daysInMonth();
  void dayOfYear_data();
  void dayOfYear();
  void weekOfYear_data();
  void weekOfYear();
  void lastWeekHoldsDecember28();
  void weekOfYearOutsideRangeRaises();
};

void TestVelUtils::daysInMonth_data() {
  QTest::addColumn<int>("year");
  QTest::addColumn<int>("month");
  QTest::addColumn<int>("days");
  // Gregorian leap rule: by 4, not by 100, but by 400.
  QTest::newRow("1900 feb, century") << 1900 << 2 << 28;
  QTest::newRow("2000 feb, 400 years") << 2000 << 2 << 29;
  QTest::newRow("2024 feb") << 2024 << 2 << 29;
  QTest::newRow("2023 feb") << 2023 << 2 << 28;
  QTest::newRow("january") << 2023 << 1 << 31;
  QTest::newRow("april") << 2023 << 4 << 30;
  QTest::newRow("december") << 2023 << 12 << 31;
}

void TestVelUtils::daysInMonth() {
  QFETCH(int, year);
  QFETCH(int, month);
  QFETCH(int, days);
  QCOMPARE(VelUtils::DaysInMonth(year, month), days);
}

void TestVelUtils::dayOfYear_data() {
  QTest::addColumn<double>("date");
  QTest::addColumn<int>("day");
  QTest::newRow("1 january") << EncodeDate(2023, 1, 1) << 1;
  QTest::newRow("31 december, common year") << EncodeDate(2023, 12, 31) << 365;
  QTest::newRow("31 december, leap year") << EncodeDate(2024, 12, 31) << 366;
  // 31 + 29 + 1 = 61; a common year would give 60.
  QTest::newRow("1 march, leap year") << EncodeDate(2000, 3, 1) << 61;
  QTest::newRow("time of day counts nothing") << EncodeDate(2024, 12, 31) + 0.999 << 366;
  // The day is the floor of the serial: -99.75 belongs to day -100, and 1899-12-30 (serial 0, day
  // 364) less 100 is 264. Truncating toward zero would give 265.
  QTest::newRow("negative serial, day -100 = 1899-09-21") << -99.75 << 264;
  // Decoding fails outside years 1..9999: 0, no error.
  QTest::newRow("before year 1") << EncodeDate(1, 1, 1) - 1 << 0;
  QTest::newRow("after year 9999") << EncodeDate(9999, 12, 31) + 1 << 0;
  QTest::newRow("not a number") << std::nan("") << 0;
}

void TestVelUtils::dayOfYear() {
  QFETCH(double, date);
  QFETCH(int, day);
  QCOMPARE(VelUtils::DayOfYear(date), day);
}

void TestVelUtils::weekOfYear_data() {
  QTest::addColumn<double>("date");
  QTest::addColumn<int>("week");
  // ISO 8601: weeks start on Monday, week 1 holds the year's first Thursday.
  QTest::newRow("2021-01-01 friday, week 53 of 2020") << EncodeDate(2021, 1, 1) << 53;
  QTest::newRow("2021-01-03 sunday, week 53") << EncodeDate(2021, 1, 3) << 53;
  QTest::newRow("2021-01-04 monday, week 1") << EncodeDate(2021, 1, 4) << 1;
  // The Thursday of this week is 2 January 2025, so the week counts toward 2025.
  QTest::newRow("2024-12-31 tuesday, week 1 of 2025") << EncodeDate(2024, 12, 31) << 1;
  QTest::newRow("2024-12-29 sunday, week 52") << EncodeDate(2024, 12, 29) << 52;
  QTest::newRow("2026-01-01 thursday, week 1") << EncodeDate(2026, 1, 1) << 1;
  QTest::newRow("2015-12-31 thursday, week 53") << EncodeDate(2015, 12, 31) << 53;
  QTest::newRow("time of day counts nothing") << EncodeDate(2021, 1, 4) + 0.9 << 1;
}

void TestVelUtils::weekOfYear() {
  QFETCH(double, date);
  QFETCH(int, week);
  QCOMPARE(VelUtils::WeekOfYear(date), week);
}

void TestVelUtils::lastWeekHoldsDecember28() {
  // 28 December is always in the last week of its own year (52 or 53), the week
  // after it in week 1 of the next year or still in the last one.
  for (int y = 1990; y <= 2040; ++y) {
    const int w = VelUtils::WeekOfYear(EncodeDate(y, 12, 28));
    QVERIFY2(w == 52 || w == 53, qPrintable(QString::number(y)));
    // Seven days earlier is the same weekday one week back, still in the same ISO year, so the
    // number drops by exactly one.
    QVERIFY(VelUtils::WeekOfYear(EncodeDate(y, 12, 21)) == w - 1);
  }
}

// A full week beyond each limit also puts the deciding Thursday out of range. 9999-12-31 is a
// Friday, so one day later would still share a Thursday inside year 9999.
void TestVelUtils::weekOfYearOutsideRangeRaises() {
  QVERIFY_THROWS_EXCEPTION(EConvertError, VelUtils::WeekOfYear(EncodeDate(9999, 12, 31) + 7));
  QVERIFY_THROWS_EXCEPTION(EConvertError, VelUtils::WeekOfYear(EncodeDate(1, 1, 1) - 7));
}

QTEST_APPLESS_MAIN(TestVelUtils)
#include "tst_velutils.moc"
