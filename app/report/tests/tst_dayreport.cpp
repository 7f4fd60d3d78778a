// The day report: a reporter that goes from day to day (and from time to time on
// one day) reports exactly what a reporter made anew for each date reports, so a
// table of days can share one calendar and its memos.
#include "DayReport.h"

#include <DateCore.h>
#include <TimeFunc.h>

#include <QtTest>

#include <bit>
#include <cstdint>
#include <vector>

namespace {

struct Step {
  int Year, Month, Day, Hour, Minute;
  double OffsetHours;
};

TDateTime at(const Step& s) {
  return DateCore::EncodeDate(s.Year, s.Month, s.Day) +
         DateCore::EncodeTime(s.Hour, s.Minute, 0, 0);
}

bool sameBits(double a, double b) {
  return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}
bool sameBits(long double a, long double b) { return a == b || (a != a && b != b); }

}  // namespace

Q_DECLARE_METATYPE(std::vector<Step>)

class TestDayReport : public QObject {
  Q_OBJECT

private slots:
  void initTestCase() {
    static const TimeFunc::FixedTimeZoneSource utc(0);
    TimeFunc::SetTimeZoneSource(&utc);
  }
  void cleanupTestCase() { TimeFunc::SetTimeZoneSource(nullptr); }

  void reusedEqualsFresh_data() {
    QTest::addColumn<std::vector<Step>>("steps");
    QTest::addColumn<bool>("holidays");
    QTest::newRow("consecutive noons over a new year")
        << std::vector<Step>{{2025, 12, 30, 12, 0, 1},
                             {2025, 12, 31, 12, 0, 1},
                             {2026, 1, 1, 12, 0, 1},
                             {2026, 1, 2, 12, 0, 1}}
        << true;
    QTest::newRow("another time on the same day") << std::vector<Step>{{2024, 2, 29, 12, 0, 11},
                                                                       {2024, 2, 29, 3, 15, 11},
                                                                       {2024, 2, 29, 23, 59, 11}}
                                                  << false;
    QTest::newRow("last day, another time and offset")
        << std::vector<Step>{{3000, 12, 31, 12, 0, 0}, {3000, 12, 31, 6, 0, -10}} << true;
    QTest::newRow("back and forth across months") << std::vector<Step>{{2026, 3, 31, 12, 0, 2},
                                                                       {2026, 4, 1, 12, 0, 2},
                                                                       {2026, 3, 30, 12, 0, 2}}
                                                  << false;
  }
  void reusedEqualsFresh() {
    QFETCH(std::vector<Step>, steps);
    QFETCH(bool, holidays);
    const Report::TPlace place{48.14f, -11.58f, holidays, VelCal::gsBayern};
    Report::TDayReporter reused(place, at(steps.front()));
    for (const Step& s : steps) {
      const Report::TDayReport a = reused.Report(at(s), s.OffsetHours);
      Report::TDayReporter fresh(place, at(s));
      const Report::TDayReport b = fresh.Report(at(s), s.OffsetHours);
      const QByteArray row = QByteArray::number(s.Year) + "-" + QByteArray::number(s.Month) + "-" +
                             QByteArray::number(s.Day) + " " + QByteArray::number(s.Hour);
      QVERIFY2(sameBits(a.Selected, b.Selected), row);
      QCOMPARE(a.Hour, s.Hour);
      QCOMPARE(a.Minute, s.Minute);
      for (auto [x, y] : {std::pair{a.Times.MoonRise, b.Times.MoonRise},
                          {a.Times.MoonTransit, b.Times.MoonTransit},
                          {a.Times.MoonSet, b.Times.MoonSet},
                          {a.Times.SunRise, b.Times.SunRise},
                          {a.Times.SunTransit, b.Times.SunTransit},
                          {a.Times.SunSet, b.Times.SunSet}})
        QVERIFY2(sameBits(x, y), row);
      QVERIFY2(sameBits(a.MoonFraction, b.MoonFraction), row);
      QVERIFY2(sameBits(a.MoonDistanceKm, b.MoonDistanceKm), row);
      QVERIFY2(sameBits(a.SunDistanceKm, b.SunDistanceKm), row);
      QCOMPARE(a.MoonDayKind, b.MoonDayKind);
      QVERIFY(a.Labels == b.Labels);
      QCOMPARE(a.Percentage, b.Percentage);
      QCOMPARE(a.Scan.P0, b.Scan.P0);
      QCOMPARE(a.Scan.P1, b.Scan.P1);
      QCOMPARE(a.Scan.targetSlot, b.Scan.targetSlot);
      QVERIFY(a.Scan.marks == b.Scan.marks);
      QCOMPARE(a.Scan.fullMoon.text, b.Scan.fullMoon.text);
      QCOMPARE(a.Picture, b.Picture);
      QCOMPARE(a.Season, b.Season);
      QCOMPARE(a.WeekNumber, b.WeekNumber);
      QCOMPARE(a.HolidayCode, b.HolidayCode);
      QCOMPARE(a.HolidayName, b.HolidayName);
    }
  }

  void holidaysOnlyWhenAsked() {
    // 1 January is a holiday everywhere; without holidays the report shows none.
    const TDateTime newYear = DateCore::EncodeDate(2026, 1, 1) + 0.5;
    Report::TDayReporter with({48.14f, -11.58f, true, VelCal::gsBayern}, newYear);
    Report::TDayReporter without({48.14f, -11.58f, false, VelCal::gsBayern}, newYear);
    QVERIFY(with.Report(newYear, 1).HolidayCode != 0);
    QVERIFY(!with.Report(newYear, 1).HolidayName.empty());
    QCOMPARE(without.Report(newYear, 1).HolidayCode, 0);
    QVERIFY(without.Report(newYear, 1).HolidayName.empty());
  }
};

QTEST_APPLESS_MAIN(TestDayReport)
#include "tst_dayreport.moc"
