// Tests of the month scan: quarter labels, fish days, the scanned length and
// the values handed to the picture choice.
#include <QtTest>

#include "MonthScan.h"
#include "PhaseMath.h"

using Phase::DayMarks;
using Phase::FebruaryScan;
using Phase::FishMark;

// Runs the month scan over chosen months and compares what it returns with fixed expectations.
// Most tests come in pairs: a _data function fills a table, and Qt Test then calls the function of
// the same name once per row, which fetches the columns by name. The scan takes day marks in and
// hands day marks back, so two of the tests preset the incoming marks to tell a day the scan wrote
// from one it passed through. The two enums travel through table columns, which needs these
// metatype declarations at global scope, ahead of their first use.
Q_DECLARE_METATYPE(Phase::FebruaryScan)
Q_DECLARE_METATYPE(Phase::FishMark)

namespace {

// Copies into a QList so that the scan's vectors can be compared with the lists held in the test
// tables.
QList<int> toList(const std::vector<int>& days) { return QList<int>(days.begin(), days.end()); }

// Both ends are included: range(6, 11) gives the six days 6 to 11. A first day above the last
// gives an empty list.
QList<int> range(int first, int last) {
  QList<int> days;
  for (int d = first; d <= last; ++d) days << d;
  return days;
}

// Sets index 0 as well as the days; the fish-off test relies on that to see the unused entry
// passed through.
DayMarks allMarked() {
  DayMarks marks;
  marks.fill(true);
  return marks;
}

}  // namespace

// Qt Test finds the tests among the private slots and pairs them by name, so a test and its _data
// function must be renamed together. Otherwise the QFETCH calls find no table to read from.
class TestMonthScan : public QObject {
  Q_OBJECT

private slots:
  void scanLength_data();
  void scanLength();
  void quarterLabels_data();
  void quarterLabels();
  void fishDays_data();
  void fishDays();
  void fishRule_data();
  void fishRule();
  void fullPhaseDayKeepsItsMark_data();
  void fullPhaseDayKeepsItsMark();
  void fishOffClearsScannedDaysOnly_data();
  void fishOffClearsScannedDaysOnly();
  void selectedDate_data();
  void selectedDate();
  // The last two have no table and run once each.
  void dayPhasesAreTheModelsValues();
  void scanDoesNotDependOnSelectedDay();
};

void TestMonthScan::scanLength_data() {
  QTest::addColumn<int>("year");
  QTest::addColumn<int>("month");
  QTest::addColumn<FebruaryScan>("february");
  QTest::addColumn<int>("days");
  QTest::newRow("January") << 2023 << 1 << FebruaryScan::AllDays << 31;
  QTest::newRow("April") << 2023 << 4 << FebruaryScan::AllDays << 30;
  QTest::newRow("August") << 2023 << 8 << FebruaryScan::AllDays << 31;
  QTest::newRow("December") << 2023 << 12 << FebruaryScan::AllDays << 31;
  QTest::newRow("February 2023") << 2023 << 2 << FebruaryScan::AllDays << 28;
  QTest::newRow("February 2024 leap") << 2024 << 2 << FebruaryScan::AllDays << 29;
  // The two century rows hold both halves of the Gregorian rule: 2000 divides by 400 and has 29
  // days, 1900 divides by 100 only and has 28.
  QTest::newRow("February 2000 leap (400)") << 2000 << 2 << FebruaryScan::AllDays << 29;
  QTest::newRow("February 1900 common (100)") << 1900 << 2 << FebruaryScan::AllDays << 28;
  // Same month as the leap-year row above, so only the February rule can account for the shorter
  // scan.
  QTest::newRow("February 2024 28-day rule") << 2024 << 2 << FebruaryScan::Always28 << 28;
}

void TestMonthScan::scanLength() {
  QFETCH(int, year);
  QFETCH(int, month);
  QFETCH(FebruaryScan, february);
  QFETCH(int, days);
  QCOMPARE(Phase::ScanLength(year, month, february), days);
  // The length reported by a full scan must agree with ScanLength asked alone, or callers would
  // loop over a different number of days than were filled in.
  QCOMPARE(Phase::MonthScan(year, month, 1, DayMarks{}, true, february).scannedDays, days);
}

// The four text columns follow the order new moon, first quarter, full moon, last quarter. A
// quarter that falls on two days of the month lists both, joined by a comma and a space.
void TestMonthScan::quarterLabels_data() {
  QTest::addColumn<int>("year");
  QTest::addColumn<int>("month");
  QTest::addColumn<FebruaryScan>("february");
  QTest::addColumn<QString>("newMoon");
  QTest::addColumn<QString>("firstQuarter");
  QTest::addColumn<QString>("fullMoon");
  QTest::addColumn<QString>("lastQuarter");
  // Quarter days by the rule from the model's day phases. For orientation, the
  // true phases (Meeus' tables): January 2000 new moon 6th, full moon 21st;
  // August 2012 a "blue moon" with full moons on the 2nd and the 31st.
  QTest::newRow("January 2000") << 2000 << 1 << FebruaryScan::AllDays << "6" << "13" << "21" << "28";
  QTest::newRow("August 2012 two full moons")
      << 2012 << 8 << FebruaryScan::AllDays << "17" << "24" << "2, 31" << "9";
  // Day 31 (9903) is one of the last two days and is compared with itself.
  QTest::newRow("January 2018 month-end full moon against itself")
      << 2018 << 1 << FebruaryScan::AllDays << "16" << "24" << "2, 31" << "9";
  // This row and the next expect the same labels: 29 February 2024 has phase 6571, far from any
  // quarter, so scanning it adds nothing.
  QTest::newRow("February 2024 all 29 days")
      << 2024 << 2 << FebruaryScan::AllDays << "9" << "17" << "24" << "2";
  QTest::newRow("February 2024 28-day rule")
      << 2024 << 2 << FebruaryScan::Always28 << "9" << "17" << "24" << "2";
  QTest::newRow("February 2023 common year")
      << 2023 << 2 << FebruaryScan::AllDays << "20" << "27" << "5" << "12";
  // Leap days the 28-day rule never listed. 29 February 2052 has phase 191.
  QTest::newRow("February 2052 new moon on the leap day")
      << 2052 << 2 << FebruaryScan::AllDays << "29" << "7" << "15" << "22";
  QTest::newRow("February 2052 28-day rule misses it")
      << 2052 << 2 << FebruaryScan::Always28 << "" << "7" << "15" << "22";
  // The 1st and the 29th are 28 days apart, about a day and a half short of a lunation, so they
  // fall on either side of the half: about 4499 on the 1st and 5536 on the 29th, both waning. Both
  // are listed, which shows that a quarter can occur twice even in February.
  QTest::newRow("February 2016 second last quarter on the leap day")
      << 2016 << 2 << FebruaryScan::AllDays << "8" << "15" << "22" << "1, 29";
  QTest::newRow("February 2016 28-day rule")
      << 2016 << 2 << FebruaryScan::Always28 << "8" << "15" << "22" << "1";
  // Day 27 (5684) now compares with day 28 (5006), which is nearer the half.
  QTest::newRow("February 2084 last quarter moves to the 28th")
      << 2084 << 2 << FebruaryScan::AllDays << "6" << "13" << "21" << "28";
  QTest::newRow("February 2084 28-day rule: 27th against itself")
      << 2084 << 2 << FebruaryScan::Always28 << "6" << "13" << "21" << "27";
}

void TestMonthScan::quarterLabels() {
  QFETCH(int, year);
  QFETCH(int, month);
  QFETCH(FebruaryScan, february);
  QFETCH(QString, newMoon);
  QFETCH(QString, firstQuarter);
  QFETCH(QString, fullMoon);
  QFETCH(QString, lastQuarter);
  const Phase::MonthScanResult r = Phase::MonthScan(year, month, 1, DayMarks{}, true, february);
  QCOMPARE(QString::fromStdString(r.newMoon.text), newMoon);
  QCOMPARE(QString::fromStdString(r.firstQuarter.text), firstQuarter);
  QCOMPARE(QString::fromStdString(r.fullMoon.text), fullMoon);
  QCOMPARE(QString::fromStdString(r.lastQuarter.text), lastQuarter);
  // The day lists say the same as the texts.
  for (const Phase::QuarterLabel* label : {&r.newMoon, &r.firstQuarter, &r.fullMoon, &r.lastQuarter}) {
    // Rebuilds the text from the day numbers, so the list and the label cannot drift apart in
    // content, order or separator.
    QStringList numbers;
    for (int d : label->days) numbers << QString::number(d);
    QCOMPARE(numbers.join(", "), QString::fromStdString(label->text));
  }
}

// January 2000 shows how the ranges form. Days 1 to 3 wane from 3426 to about 2072 and are marked;
// days 4 and 5 are waning below 1735 and are not. Day 6 (39) is followed by 638, so it is waxing
// and opens the next run, which ends before day 12 passes 3494. Days 19 to 23 lie at 8414 or
// above, and day 31 (3108) is back in the low marked range.
void TestMonthScan::fishDays_data() {
  QTest::addColumn<int>("year");
  QTest::addColumn<int>("month");
  QTest::addColumn<FebruaryScan>("february");
  QTest::addColumn<QList<int>>("days");
  // From no marks, fish days on; by the fish rule from the day phases.
  QTest::newRow("January 2000")
      << 2000 << 1 << FebruaryScan::AllDays << (QList<int>{1, 2, 3} + range(6, 11) + range(19, 23) + QList<int>{31});
  QTest::newRow("February 2024 leap day classified, unmarked (6571)")
      << 2024 << 2 << FebruaryScan::AllDays << (QList<int>{5, 6} + range(9, 14) + range(22, 26));
  QTest::newRow("February 2024 28-day rule")
      << 2024 << 2 << FebruaryScan::Always28 << (QList<int>{5, 6} + range(9, 14) + range(22, 26));
  // 29 February 2028 (2912) is a fish day; the 27th (1558, waxing) is one too
  // once it compares with the 28th (2235) instead of itself.
  QTest::newRow("February 2028 leap day marked")
      << 2028 << 2 << FebruaryScan::AllDays << (range(8, 12) + range(20, 22) + range(25, 29));
  // Under this rule day 27 is compared with itself, which does not count as waxing, and 1558 lies
  // in the range where only a waxing day is marked. Day 28 (2235) is marked all the same, because
  // from 1735 to 3494 the direction makes no difference.
  QTest::newRow("February 2028 28-day rule")
      << 2028 << 2 << FebruaryScan::Always28 << (range(8, 12) + range(20, 22) + QList<int>{25, 26, 28});
  // 21 May 2016 has phase 10000: it keeps "no mark".
  QTest::newRow("May 2016")
      << 2016 << 5 << FebruaryScan::AllDays << (QList<int>{2, 3} + range(6, 11) + QList<int>{19, 20, 22, 23, 31});
}

void TestMonthScan::fishDays() {
  QFETCH(int, year);
  QFETCH(int, month);
  QFETCH(FebruaryScan, february);
  QFETCH(QList<int>, days);
  // Starting from clear marks matters: a day of phase 10000 keeps whatever mark came in, so preset
  // marks could add a day to the list.
  const Phase::MonthScanResult r = Phase::MonthScan(year, month, 1, DayMarks{}, true, february);
  QCOMPARE(toList(Phase::MarkedDays(r.marks)), days);
  // FishDaysOf must give the same days as a scan that starts without marks.
  QCOMPARE(toList(Phase::FishDaysOf(year, month, february)), days);
}

// Direction decides the mark only from 0 to 1734, where waxing is marked and waning is not. Pairs
// of rows with the same phase and opposite directions pin this down, and the rows at 678 and 679
// show that crossing that inner threshold changes nothing for a waning day.
void TestMonthScan::fishRule_data() {
  QTest::addColumn<int>("f");
  QTest::addColumn<bool>("waxing");
  QTest::addColumn<FishMark>("mark");
  // The edges of the rule's ranges (0..1734, 1735..3494, 3495..8413,
  // 8414..9999, 10000) and the inner thresholds of its chain (679, 2035, 2713).
  QTest::newRow("0 waxing") << 0 << true << FishMark::Marked;
  QTest::newRow("0 waning") << 0 << false << FishMark::Unmarked;
  QTest::newRow("678 waning") << 678 << false << FishMark::Unmarked;
  QTest::newRow("679 waning") << 679 << false << FishMark::Unmarked;
  QTest::newRow("1734 waxing") << 1734 << true << FishMark::Marked;
  QTest::newRow("1734 waning") << 1734 << false << FishMark::Unmarked;
  QTest::newRow("1735 waning") << 1735 << false << FishMark::Marked;
  QTest::newRow("2035 waxing") << 2035 << true << FishMark::Marked;
  QTest::newRow("2712 waning") << 2712 << false << FishMark::Marked;
  QTest::newRow("2713 waxing") << 2713 << true << FishMark::Marked;
  QTest::newRow("2713 waning") << 2713 << false << FishMark::Marked;
  QTest::newRow("3494 waxing") << 3494 << true << FishMark::Marked;
  QTest::newRow("3495 waxing") << 3495 << true << FishMark::Unmarked;
  QTest::newRow("3495 waning") << 3495 << false << FishMark::Unmarked;
  QTest::newRow("8413 waxing") << 8413 << true << FishMark::Unmarked;
  QTest::newRow("8414 waxing") << 8414 << true << FishMark::Marked;
  QTest::newRow("8414 waning") << 8414 << false << FishMark::Marked;
  QTest::newRow("9999 waning") << 9999 << false << FishMark::Marked;
  // Unchanged is a third outcome, not a form of Unmarked: the scan must leave the incoming mark as
  // it is.
  QTest::newRow("10000 waxing") << 10000 << true << FishMark::Unchanged;
  QTest::newRow("10000 waning") << 10000 << false << FishMark::Unchanged;
}

void TestMonthScan::fishRule() {
  QFETCH(int, f);
  QFETCH(bool, waxing);
  QFETCH(FishMark, mark);
  QCOMPARE(Phase::ClassifyFishDay(f, waxing), mark);
}

// Both starting values are needed, since with one alone a scan that wrote a constant could still
// pass.
void TestMonthScan::fullPhaseDayKeepsItsMark_data() {
  QTest::addColumn<bool>("before");
  QTest::newRow("marked stays marked") << true;
  QTest::newRow("clear stays clear") << false;
}

void TestMonthScan::fullPhaseDayKeepsItsMark() {
  // 21 May 2016 has phase 10000, the one value the fish rule leaves alone.
  QFETCH(bool, before);
  // Checks the premise first: if the model ever gave this date another phase, the rest would no
  // longer test the exception.
  QCOMPARE(Phase::ScaledPhase({21, 5, 2016}), 10000);
  // All other days start clear, so the marks found on the 20th and 22nd below can only come from
  // the scan.
  DayMarks marks{};
  marks[21] = before;
  const Phase::MonthScanResult r = Phase::MonthScan(2016, 5, 21, marks, true);
  QCOMPARE(r.marks[21], before);
  QCOMPARE(r.marks[20], true);   // 9819 waxing: classified as usual
  QCOMPARE(r.marks[22], true);   // 9504 waning
}

void TestMonthScan::fishOffClearsScannedDaysOnly_data() {
  QTest::addColumn<int>("year");
  QTest::addColumn<int>("month");
  QTest::addColumn<FebruaryScan>("february");
  QTest::addColumn<int>("lastScanned");
  // Every day 1..N ends clear, whatever the rule says, 21 May 2016's phase 10000
  // included; days after N are not the scan's and pass through untouched.
  QTest::newRow("January 2000") << 2000 << 1 << FebruaryScan::AllDays << 31;
  QTest::newRow("May 2016 with phase 10000") << 2016 << 5 << FebruaryScan::AllDays << 31;
  QTest::newRow("April 2024") << 2024 << 4 << FebruaryScan::AllDays << 30;
  QTest::newRow("February 2023") << 2023 << 2 << FebruaryScan::AllDays << 28;
  QTest::newRow("February 2024 leap day cleared") << 2024 << 2 << FebruaryScan::AllDays << 29;
  // Days 29 to 31 must keep their marks here, although the 29th is a real date in 2024.
  QTest::newRow("February 2024 28-day rule leaves the 29th") << 2024 << 2 << FebruaryScan::Always28 << 28;
}

void TestMonthScan::fishOffClearsScannedDaysOnly() {
  QFETCH(int, year);
  QFETCH(int, month);
  QFETCH(FebruaryScan, february);
  QFETCH(int, lastScanned);
  // Every entry starts marked, so a cleared day is visibly the scan's work and a marked one was
  // left alone.
  const Phase::MonthScanResult r = Phase::MonthScan(year, month, 1, allMarked(), false, february);
  QCOMPARE(r.scannedDays, lastScanned);
  // The expected mark is the comparison itself: false up to the last scanned day, true after it.
  // With 30 scanned days only day 31 stays marked; with 31, no day does.
  for (int d = 1; d <= 31; ++d) QCOMPARE(r.marks[d], d > lastScanned);
  QCOMPARE(r.marks[0], true);  // the unused slot is passed through too
}

// The slots follow from P0, P1 and the slot tables. On 21 January 9880 is above 9203, so the
// waning table applies, and its last range gives 17.
void TestMonthScan::selectedDate_data() {
  QTest::addColumn<int>("year");
  QTest::addColumn<int>("month");
  QTest::addColumn<int>("day");
  QTest::addColumn<int>("p0");
  QTest::addColumn<int>("p1");
  QTest::addColumn<int>("slot");
  // P1 is the phase of "day + 1", which counts on into the next month.
  QTest::newRow("21 Jan 2000 full moon") << 2000 << 1 << 21 << 9880 << 9203 << 17;
  // 5379 is below 6056, so the waxing table applies; the first bound that holds it is 5543, slot
  // 9.
  QTest::newRow("14 Jan 2000 first quarter") << 2000 << 1 << 14 << 5379 << 6056 << 9;
  QTest::newRow("6 Jan 2000 new moon") << 2000 << 1 << 6 << 39 << 638 << 1;
  // 3108 is not below 2431, so the waning table applies and the bound 3167 gives slot 28. P1 is
  // the phase of day 32 of January.
  QTest::newRow("31 Jan 2000 next is 1 Feb") << 2000 << 1 << 31 << 3108 << 2431 << 28;
  QTest::newRow("29 Feb 2000 next is 1 Mar") << 2000 << 2 << 29 << 3467 << 2790 << 27;
}

void TestMonthScan::selectedDate() {
  QFETCH(int, year);
  QFETCH(int, month);
  QFETCH(int, day);
  QFETCH(int, p0);
  QFETCH(int, p1);
  QFETCH(int, slot);
  // Marks and the fish switch play no part in the values compared here.
  const Phase::MonthScanResult r = Phase::MonthScan(year, month, day, DayMarks{}, false);
  QCOMPARE(r.P0, p0);
  QCOMPARE(r.P1, p1);
  QCOMPARE(r.targetSlot, slot);
}

// February 2024 leaves entries 30 and 31 outside the month, so the test can see that they stay 0.
// As 0 is also a valid phase, scannedDays and not a zero tells where the month ends. No February
// rule is passed, so the expected 29 days also pin the default.
void TestMonthScan::dayPhasesAreTheModelsValues() {
  const Phase::MonthScanResult r = Phase::MonthScan(2024, 2, 10, DayMarks{}, true);
  QCOMPARE(r.dayPhase[0], 0);
  for (int d = 1; d <= 29; ++d)
    QCOMPARE(r.dayPhase[d], Phase::ScaledPhase({static_cast<std::uint16_t>(d), 2, 2024}));
  QCOMPARE(r.dayPhase[30], 0);
  QCOMPARE(r.dayPhase[31], 0);
}

// August 2012 has two full moons, so the comparison covers a label that lists more than one day.
void TestMonthScan::scanDoesNotDependOnSelectedDay() {
  // Only P0, P1 and the slot follow the selected day; labels and marks are the
  // month's.
  const Phase::MonthScanResult first = Phase::MonthScan(2012, 8, 1, DayMarks{}, true);
  for (int day = 2; day <= 31; ++day) {
    const Phase::MonthScanResult other = Phase::MonthScan(2012, 8, day, DayMarks{}, true);
    QCOMPARE(other.fullMoon.text, first.fullMoon.text);
    QCOMPARE(other.newMoon.text, first.newMoon.text);
    // Compares the containers whole, including the entry at index 0 that stands for no day.
    QVERIFY(other.marks == first.marks);
    QVERIFY(other.dayPhase == first.dayPhase);
  }
}

// Runs the tests without creating an application object, which they do not need.
QTEST_APPLESS_MAIN(TestMonthScan)
#include "tst_monthscan.moc"
