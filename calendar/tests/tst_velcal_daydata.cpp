// Per-day values of the calendar: season, zodiac sign, the moon's day kind, the
// time offset of Recalculate, the astronomy option, and the memo of astronomy
// results (equal bit for bit to a fresh calculation).
#include <bit>
#include <cstring>
#include <vector>

#include "CalendarTestSupport.h"
#include "TimeFunc.h"
#include "VelUtils.h"

using namespace VelCal;
using namespace CalTest;

namespace {

// Every value of the last Recalculate, for bit-for-bit comparison.
struct Snapshot {
  Real moonDistance, moonFraction, sunDistance;
  int moonDayKind;
  TDateTime times[6];
  int yearDay, week, monthDays, season, zodiac;
};

Snapshot snapshot(const TVelCalendarModel& c) {
  return {c.MoonDistanceKm(), c.MoonFraction(), c.SunDistanceKm(), c.MoonDayKind(),
          {c.MoonRiseTime(), c.MoonSetTime(), c.MoonTransitTime(), c.SunRiseTime(),
           c.SunSetTime(), c.SunTransitTime()},
          c.YearDay(), c.WeekNumber(), c.MonthDays(), c.Season(), c.ZodiacSign()};
}

// Extended values compared by their 80 significant bits (the padding of long double
// is not part of the value); doubles by all 64 bits.
bool sameBits(Real a, Real b) { return std::memcmp(&a, &b, 10) == 0; }
bool sameBits(double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }

QString differences(const Snapshot& a, const Snapshot& b) {
  QStringList out;
  if (!sameBits(a.moonDistance, b.moonDistance)) out << "moonDistance";
  if (!sameBits(a.moonFraction, b.moonFraction)) out << "moonFraction";
  if (!sameBits(a.sunDistance, b.sunDistance)) out << "sunDistance";
  if (a.moonDayKind != b.moonDayKind) out << "moonDayKind";
  for (int i = 0; i < 6; ++i)
    if (!sameBits(a.times[i], b.times[i])) out << QString("time %1").arg(i);
  if (a.yearDay != b.yearDay || a.week != b.week || a.monthDays != b.monthDays ||
      a.season != b.season || a.zodiac != b.zodiac)
    out << "calendar values";
  return out.join(", ");
}

}  // namespace

class TestVelCalDayData : public QObject {
  Q_OBJECT

private slots:
  void seasonOfRule_data();
  void seasonOfRule();
  void seasonOfYear_data();
  void seasonOfYear();
  void seasonDaysOfOldYearUntilNextRecalculate();
  void zodiac_data();
  void zodiac();
  void moonDayKindRule_data();
  void moonDayKindRule();
  void moonDayKindAroundNewAndFullMoon_data();
  void moonDayKindAroundNewAndFullMoon();
  void dailyLowestFraction();
  void dailyLowestFractionShortcut_data();
  void dailyLowestFractionShortcut();
  void offsetShiftsTimes_data();
  void offsetShiftsTimes();
  void valuesAreTheLibrarys();
  void astroOptionClearedKeepsValues();
  void memoEqualsFreshCalculation();
  void weekAndYearDay_data();
  void weekAndYearDay();
};

void TestVelCalDayData::seasonOfRule_data() {
  QTest::addColumn<int>("day");
  QTest::addColumn<int>("season");
  // Boundary days 100 (March), 200 (June), 300 (September), 400 (December).
  QTest::newRow("before the March day") << 99 << 0;
  QTest::newRow("March day itself") << 100 << 1;
  QTest::newRow("day before June") << 199 << 1;
  QTest::newRow("June day") << 200 << 2;
  QTest::newRow("September day") << 300 << 3;
  QTest::newRow("day before December") << 399 << 3;
  QTest::newRow("December day") << 400 << 0;
  QTest::newRow("after December") << 450 << 0;
}

void TestVelCalDayData::seasonOfRule() {
  QFETCH(int, day);
  QFETCH(int, season);
  const TSeasonDays days{400, 100, 200, 300};
  QCOMPARE(int(SeasonOf(days, day + 0.75)), season);  // the time of day does not count
}

void TestVelCalDayData::seasonOfYear_data() {
  QTest::addColumn<TDateTime>("when");
  QTest::addColumn<int>("season");
  // 2000 (Meeus' method, UT): equinox 20 March 07:36, solstice 21 June 01:49,
  // equinox 22 September 17:29, solstice 21 December 13:39.
  QTest::newRow("19 March") << date(2000, 3, 19) << 0;
  QTest::newRow("20 March, equinox day") << date(2000, 3, 20) << 1;
  QTest::newRow("20 June") << date(2000, 6, 20) << 1;
  QTest::newRow("21 June, solstice day") << date(2000, 6, 21) << 2;
  QTest::newRow("21 September") << date(2000, 9, 21) << 2;
  QTest::newRow("22 September, equinox day") << date(2000, 9, 22) << 3;
  QTest::newRow("20 December") << date(2000, 12, 20) << 3;
  QTest::newRow("21 December, solstice day") << date(2000, 12, 21) << 0;
  QTest::newRow("1 January") << date(2000, 1, 1) << 0;
}

void TestVelCalDayData::seasonOfYear() {
  QFETCH(TDateTime, when);
  QFETCH(int, season);
  Fixture f(when + 0.5);
  f->SetCalendarOptions(quietOptions());
  QCOMPARE(int(f->Season()), season);
}

void TestVelCalDayData::seasonDaysOfOldYearUntilNextRecalculate() {
  // The season days follow a change of year only after OnChange and OnMonthChange:
  // a Recalculate made in between still compares with the old year's days (kept so).
  Fixture f(at(2023, 12, 30, 12));
  f->SetCalendarOptions(quietOptions());
  int seasonInOnChange = -1;
  f->OnChange = [&] {
    f->Recalculate(0);  // as the main window does in its handler
    seasonInOnChange = f->Season();
  };
  f->SetSelectedDate(at(2024, 4, 10, 12));
  QCOMPARE(seasonInOnChange, 0);  // 10 April 2024 lies after 2023's December day
  QCOMPARE(int(f->Season()), 0);
  QCOMPARE(f->MarchEquinoxDay(), DateCore::DaySerial(date(2024, 3, 20)));  // now 2024's
  f->Recalculate(0);
  QCOMPARE(int(f->Season()), 1);
}

void TestVelCalDayData::zodiac_data() {
  QTest::addColumn<TDateTime>("when");
  QTest::addColumn<int>("sign");
  // The sign follows the day of the year; after February leap years move by a day.
  QTest::newRow("1 January") << date(2023, 1, 1) << 11;
  QTest::newRow("20 January (day 20)") << date(2023, 1, 20) << 11;
  QTest::newRow("21 January (day 21)") << date(2023, 1, 21) << 0;
  QTest::newRow("18 February (day 49)") << date(2023, 2, 18) << 0;
  QTest::newRow("19 February (day 50)") << date(2023, 2, 19) << 1;
  QTest::newRow("20 February leap (day 51)") << date(2024, 2, 20) << 1;
  QTest::newRow("20 March common (day 79)") << date(2023, 3, 20) << 1;
  QTest::newRow("21 March common (day 80)") << date(2023, 3, 21) << 2;
  QTest::newRow("20 March leap (day 80)") << date(2024, 3, 20) << 2;
  QTest::newRow("day 141 Taurus") << date(2023, 5, 21) << 3;
  QTest::newRow("day 142 Gemini") << date(2023, 5, 22) << 4;
  QTest::newRow("day 203 Cancer") << date(2023, 7, 22) << 5;
  QTest::newRow("day 204 Leo") << date(2023, 7, 23) << 6;
  QTest::newRow("day 236 Virgo") << date(2023, 8, 24) << 7;
  QTest::newRow("day 267 Libra") << date(2023, 9, 24) << 8;
  QTest::newRow("day 297 Scorpio") << date(2023, 10, 24) << 9;
  QTest::newRow("day 354 Sagittarius") << date(2023, 12, 20) << 10;
  QTest::newRow("day 355 Capricorn") << date(2023, 12, 21) << 11;
  QTest::newRow("31 December leap (day 366)") << date(2024, 12, 31) << 11;
}

void TestVelCalDayData::zodiac() {
  QFETCH(TDateTime, when);
  QFETCH(int, sign);
  QCOMPARE(int(ZodiacSignOf(when + 0.9)), sign);
}

void TestVelCalDayData::moonDayKindRule_data() {
  QTest::addColumn<double>("a");
  QTest::addColumn<double>("b");
  QTest::addColumn<double>("c");
  QTest::addColumn<int>("kind");
  QTest::newRow("lowest of three: new") << 0.2 << 0.1 << 0.3 << 0;
  QTest::newRow("falling: waning") << 0.3 << 0.2 << 0.1 << 3;
  QTest::newRow("falling, then level: waning") << 0.3 << 0.2 << 0.2 << 3;
  QTest::newRow("rising: waxing") << 0.1 << 0.2 << 0.3 << 1;
  QTest::newRow("level: waxing") << 0.2 << 0.2 << 0.2 << 1;
  QTest::newRow("highest of three: full") << 0.8 << 0.9 << 0.7 << 2;
  QTest::newRow("level, then falling: full") << 0.9 << 0.9 << 0.7 << 2;
}

void TestVelCalDayData::moonDayKindRule() {
  QFETCH(double, a);
  QFETCH(double, b);
  QFETCH(double, c);
  QFETCH(int, kind);
  QCOMPARE(int(MoonDayKindOf(a, b, c)), kind);
}

void TestVelCalDayData::moonDayKindAroundNewAndFullMoon_data() {
  QTest::addColumn<TDateTime>("when");
  QTest::addColumn<int>("kind");
  // New moon 6 January 2000 18:14 UT, full moon 21 January 2000 04:40 UT (Meeus,
  // "Phases of the Moon"). The daily minima: 6 January's at 18h is lower than both
  // neighbours'; on 21 January the minimum (23h) is above both neighbours'.
  QTest::newRow("5 January: waning") << date(2000, 1, 5) << 3;
  QTest::newRow("6 January: new-moon day") << date(2000, 1, 6) << 0;
  QTest::newRow("7 January: waxing") << date(2000, 1, 7) << 1;
  QTest::newRow("20 January: waxing") << date(2000, 1, 20) << 1;
  QTest::newRow("21 January: full-moon day") << date(2000, 1, 21) << 2;
  QTest::newRow("22 January: waning") << date(2000, 1, 22) << 3;
}

void TestVelCalDayData::moonDayKindAroundNewAndFullMoon() {
  QFETCH(TDateTime, when);
  QFETCH(int, kind);
  Fixture f(when + 0.5);
  QCOMPARE(int(f->MoonDayKind()), kind);
}

void TestVelCalDayData::dailyLowestFraction() {
  // The smallest of the 24 samples at the whole hours, from the day's 0h.
  const TDateTime d = at(2000, 1, 6, 15, 30);
  Real m = 2;
  for (int i = 0; i < 24; ++i) {
    const Real v = TimeFunc::MoonIllumination(static_cast<TDateTime>(date(2000, 1, 6) + i * kOneHourDays));
    if (v < m) m = v;
  }
  QVERIFY(ComputeDailyLowestFraction(d) == m);
  QVERIFY(m < 0.001L);  // 18h lies 14 minutes before the new moon
}

void TestVelCalDayData::dailyLowestFractionShortcut_data() {
  // Spans of whole lunations at both ends of the calendar's years and now; a
  // one-off run compared every day of 1582-12-31 .. 3001-01-01 the same way.
  QTest::addColumn<TDateTime>("first");
  QTest::addColumn<int>("days");
  QTest::newRow("1582-12-31, two lunations") << date(1582, 12, 31) << 60;
  QTest::newRow("2026, the whole year") << date(2026, 1, 1) << 365;
  QTest::newRow("3000-11-01 .. 3001-01-01") << date(3000, 11, 1) << 62;
}

void TestVelCalDayData::dailyLowestFractionShortcut() {
  // Evaluating only the first and the last hour far from a new moon must give the
  // smallest of all 24 samples, bit for bit.
  QFETCH(TDateTime, first);
  QFETCH(int, days);
  int shortcutDays = 0;
  for (int i = 0; i < days; ++i) {
    const TDateTime d = first + i;
    const Real all = ComputeDailyLowestFractionAllHours(d);
    QVERIFY2(ComputeDailyLowestFraction(d) == all, qPrintable(QString::number(d)));
    if (all >= 0.05L) ++shortcutDays;
  }
  QVERIFY(shortcutDays > days * 3 / 4);  // the shortcut is taken on most days
}

void TestVelCalDayData::offsetShiftsTimes_data() {
  QTest::addColumn<double>("hours");
  QTest::newRow("+2") << 2.0;
  QTest::newRow("-3.5") << -3.5;
  QTest::newRow("+5.75") << 5.75;
  QTest::newRow("+14") << 14.0;
}

void TestVelCalDayData::offsetShiftsTimes() {
  QFETCH(double, hours);
  Fixture f(at(2000, 1, 14, 9));
  f->SetLatitude(59.33f);
  f->SetLongitude(-18.07f);
  f->Recalculate(0);
  const Snapshot ut = snapshot(*f);
  f->Recalculate(hours);
  const Snapshot local = snapshot(*f);
  // The same instants plus exactly the offset, added in extended precision.
  const Real off = hours * kOneHourDays;
  for (int i = 0; i < 6; ++i)
    QVERIFY2(sameBits(local.times[i], static_cast<TDateTime>(ut.times[i] + off)),
             qPrintable(QString("time %1").arg(i)));
  // The fraction is taken at the day's 0h UT shifted into the day (east) or back
  // into the previous evening (west).
  const int day = DateCore::DaySerial(f->SelectedDate());
  QVERIFY(sameBits(local.moonFraction, TimeFunc::MoonIllumination(static_cast<TDateTime>(day + off))));
  QVERIFY(sameBits(ut.moonFraction, TimeFunc::MoonIllumination(day)));
  QVERIFY(sameBits(local.moonDistance, ut.moonDistance));
  QVERIFY(sameBits(local.sunDistance, ut.sunDistance));
  QCOMPARE(local.moonDayKind, ut.moonDayKind);
}

void TestVelCalDayData::valuesAreTheLibrarys() {
  const TDateTime when = at(2000, 1, 14, 9, 30);
  Fixture f(when);
  f->SetLatitude(59.33f);
  f->SetLongitude(-18.07f);
  const Real lat = 59.33f, lon = -18.07f;  // passed on widened from the stored floats
  QVERIFY(sameBits(f->MoonDistanceKm(), TimeFunc::MoonDistance(when)));
  QVERIFY(sameBits(f->SunDistanceKm(), TimeFunc::SunDistance(when) * 149597869.0L));
  // The events of both bodies as the single searches give them (the shared search
  // agrees with them within 1e-10 day).
  QVERIFY(qAbs(f->MoonRiseTime() - TimeFunc::MoonRise(when, lat, lon)) < 1e-10);
  QVERIFY(qAbs(f->MoonSetTime() - TimeFunc::MoonSet(when, lat, lon)) < 1e-10);
  QVERIFY(qAbs(f->MoonTransitTime() - TimeFunc::MoonTransit(when, lat, lon)) < 1e-10);
  QVERIFY(qAbs(f->SunRiseTime() - TimeFunc::SunRise(when, lat, lon)) < 1e-10);
  QVERIFY(qAbs(f->SunSetTime() - TimeFunc::SunSet(when, lat, lon)) < 1e-10);
  QVERIFY(qAbs(f->SunTransitTime() - TimeFunc::SunTransit(when, lat, lon)) < 1e-10);
  // Moon at Stockholm on 14 January 2000: rise about 10:23, set 23:41, transit 16:53
  // UT (Meeus' method; a minute for values given to the minute).
  const double minute = 1.0 / 1440;
  QVERIFY(qAbs(f->MoonRiseTime() - at(2000, 1, 14, 10, 23)) < minute);
  QVERIFY(qAbs(f->MoonSetTime() - at(2000, 1, 14, 23, 41)) < minute);
  QVERIFY(qAbs(f->MoonTransitTime() - at(2000, 1, 14, 16, 53)) < minute);
}

void TestVelCalDayData::astroOptionClearedKeepsValues() {
  Fixture f(at(2000, 1, 14, 9));
  const Snapshot before = snapshot(*f);
  f->SetCalendarOptions(f->CalendarOptions() - coCalcAstroData);
  f->SetDay(20);
  f->Recalculate(3);
  const Snapshot after = snapshot(*f);
  QVERIFY(sameBits(after.moonDistance, before.moonDistance));
  QVERIFY(sameBits(after.moonFraction, before.moonFraction));
  QVERIFY(sameBits(after.sunDistance, before.sunDistance));
  for (int i = 0; i < 6; ++i) QVERIFY(sameBits(after.times[i], before.times[i]));
  QCOMPARE(int(f->YearDay()), 20);  // the calendar values do follow
}

void TestVelCalDayData::memoEqualsFreshCalculation() {
  // One calendar walks through date, place and offset changes, reusing what it
  // computed before; after every step a new calendar computes the same state from
  // nothing. Every value must agree bit for bit.
  struct Step {
    TDateTime date;  // 0: keep
    float lat, lon;
    double hours;
  };
  const std::vector<Step> steps = {
      {at(2024, 1, 10, 8), 51.6f, -7.5f, 0},   {0, 51.6f, -7.5f, 2},
      {0, 51.6f, -7.5f, 0},                    {at(2024, 1, 11, 8), 51.6f, -7.5f, 0},
      {0, 51.6f, -7.5f, 2},                    {at(2024, 1, 12, 9), 51.6f, -7.5f, -3.5},
      {at(2024, 1, 11, 10), 51.6f, -7.5f, 0},  {0, 59.33f, -18.07f, 0},
      {0, 59.33f, -18.07f, 5.75},              {0, 51.6f, -7.5f, 5.75},
      {at(2024, 1, 10, 11), 51.6f, -7.5f, 0},  {at(2024, 1, 9, 11), 70.0f, -20.0f, 1},
      {at(2024, 5, 3, 6), 70.0f, -20.0f, 1},   {0, -33.9f, -151.2f, 10},
      {at(2024, 5, 2, 6), -33.9f, -151.2f, 10}, {at(2024, 5, 3, 7), -33.9f, -151.2f, 0},
  };
  DateCore::FixedClock clock(steps[0].date);
  TVelCalendarModel walker(clock);
  int n = 0;
  for (const Step& s : steps) {
    if (s.date != 0) {
      clock.Set(s.date);
      walker.SetSelectedDate(s.date);
    }
    walker.SetLatitude(s.lat);
    walker.SetLongitude(s.lon);
    walker.Recalculate(s.hours);

    DateCore::FixedClock freshClock(walker.SelectedDate());
    TVelCalendarModel fresh(freshClock);
    fresh.SetLatitude(s.lat);
    fresh.SetLongitude(s.lon);
    fresh.Recalculate(s.hours);
    QCOMPARE(fresh.SelectedDate(), walker.SelectedDate());
    const QString diff = differences(snapshot(walker), snapshot(fresh));
    QVERIFY2(diff.isEmpty(), qPrintable(QString("step %1: %2").arg(n).arg(diff)));
    ++n;
  }
}

void TestVelCalDayData::weekAndYearDay_data() {
  QTest::addColumn<TDateTime>("when");
  QTest::addColumn<int>("week");
  QTest::addColumn<int>("yearDay");
  QTest::addColumn<int>("monthDays");
  // ISO 8601 weeks: 1 January 2021 (a Friday) belongs to week 53 of 2020.
  QTest::newRow("1 January 2021") << date(2021, 1, 1) << 53 << 1 << 31;
  QTest::newRow("4 January 2021") << date(2021, 1, 4) << 1 << 4 << 31;
  QTest::newRow("31 December 2024") << date(2024, 12, 31) << 1 << 366 << 31;
  QTest::newRow("29 February 2024") << date(2024, 2, 29) << 9 << 60 << 29;
}

void TestVelCalDayData::weekAndYearDay() {
  QFETCH(TDateTime, when);
  QFETCH(int, week);
  QFETCH(int, yearDay);
  QFETCH(int, monthDays);
  Fixture f(when + 0.25);
  QCOMPARE(int(f->WeekNumber()), week);
  QCOMPARE(int(f->YearDay()), yearDay);
  QCOMPARE(int(f->MonthDays()), monthDays);
}

QTEST_GUILESS_MAIN(TestVelCalDayData)
#include "tst_velcal_daydata.moc"
