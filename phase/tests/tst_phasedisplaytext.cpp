// Tests of the percentage and distance label texts.
#include <QtTest>

#include <limits>

#include "PhaseDisplayText.h"

// Checks the label texts made from the moon's lit fraction, its distance and its phase slot, as
// exact strings. Each table row gives inputs and the expected text, and the test function of the
// same name runs once per row. Fractions and distances are passed as long double, so the tie rows
// reach the rounding exactly.
class TestPhaseDisplayText : public QObject {
  Q_OBJECT

private slots:
  void percentage_data();
  void percentage();
  void distance_data();
  void distance();
  void phaseSummary_data();
  void phaseSummary();
};

void TestPhaseDisplayText::percentage_data() {
  QTest::addColumn<long double>("fraction");
  QTest::addColumn<QString>("text");
  // Binary fractions, so x 100 gives exact ties: they round to even.
  QTest::newRow("none") << 0.0L << "0%";
  QTest::newRow("full") << 1.0L << "100%";
  QTest::newRow("12.5 down to even") << 0.125L << "12%";
  // 37.5 lies between 37 and 38, and the even one is taken; rounding ties down would give 37.
  QTest::newRow("37.5 up to even") << 0.375L << "38%";
  QTest::newRow("97.3") << 0.973L << "97%";
}

void TestPhaseDisplayText::percentage() {
  QFETCH(long double, fraction);
  QFETCH(QString, text);
  QCOMPARE(QString::fromStdString(Phase::MoonPercentageText(fraction)), text);
}

void TestPhaseDisplayText::distance_data() {
  QTest::addColumn<long double>("km");
  QTest::addColumn<QString>("kmText");
  QTest::addColumn<QString>("milesText");
  // Miles from the rounded kilometres: 384400 x 0.621371 = 238855.01.
  QTest::newRow("mean distance") << 384400.4L << "384400 km" << "238855 miles";
  // Here the tie falls on the even 384400, so the miles equal those of the row above.
  QTest::newRow("tie to even down") << 384400.5L << "384400 km" << "238855 miles";
  // 384402 x 0.621371 = 238856.25.
  QTest::newRow("tie to even up") << 384401.5L << "384402 km" << "238856 miles";
  QTest::newRow("not computed yet") << 0.0L << "0 km" << "0 miles";
  // Not-a-number must read like a distance that is not there yet, since it has no integer value to
  // print.
  QTest::newRow("not a number") << std::numeric_limits<long double>::quiet_NaN() << "0 km" << "0 miles";
}

void TestPhaseDisplayText::distance() {
  QFETCH(long double, km);
  QFETCH(QString, kmText);
  QFETCH(QString, milesText);
  QCOMPARE(QString::fromStdString(Phase::MoonDistanceKmText(km)), kmText);
  QCOMPARE(QString::fromStdString(Phase::MoonDistanceMilesText(km)), milesText);
}

// Unlike the percentage label, the summary puts a space before the percent sign.
void TestPhaseDisplayText::phaseSummary_data() {
  QTest::addColumn<int>("slot");
  QTest::addColumn<long double>("fraction");
  QTest::addColumn<QString>("text");
  // The names by the slots' phases (1 new, 9 first quarter, 16-17 full, 25 last
  // quarter); the percentage rounds as the percentage label does.
  QTest::newRow("new") << 1 << 0.001L << "new moon, 0 %";
  QTest::newRow("first waxing crescent") << 2 << 0.02L << "waxing crescent, 2 %";
  QTest::newRow("first quarter") << 9 << 0.5L << "first quarter, 50 %";
  QTest::newRow("waxing gibbous") << 15 << 0.87L << "waxing gibbous, 87 %";
  QTest::newRow("full, first slot") << 16 << 0.996L << "full moon, 100 %";
  // The name comes from the slot and the number from the fraction, so "full moon" can stand beside
  // 98 %.
  QTest::newRow("full, second slot") << 17 << 0.984L << "full moon, 98 %";
  QTest::newRow("waning gibbous") << 18 << 0.9L << "waning gibbous, 90 %";
  QTest::newRow("last quarter") << 25 << 0.5L << "last quarter, 50 %";
  QTest::newRow("waning crescent") << 26 << 0.375L << "waning crescent, 38 %";
  QTest::newRow("thinnest waning") << 31 << 0.0L << "waning crescent, 0 %";
  // A slot outside 1 to 31 loses only its name; the percentage is still shown.
  QTest::newRow("no slot") << 0 << 0.5L << "?, 50 %";
}

void TestPhaseDisplayText::phaseSummary() {
  QFETCH(int, slot);
  QFETCH(long double, fraction);
  QFETCH(QString, text);
  QCOMPARE(QString::fromStdString(Phase::MoonPhaseSummaryText(slot, fraction)), text);
}

QTEST_APPLESS_MAIN(TestPhaseDisplayText)
#include "tst_phasedisplaytext.moc"
