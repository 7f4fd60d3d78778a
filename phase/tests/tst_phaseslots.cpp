// Tests of the picture slot choice, the slot tables and the animation step.
#include <QtTest>

#include <set>

#include "PhaseMath.h"
#include "PhaseSlots.h"

// Checks the free functions of namespace Phase, mostly from tables: QtTest runs each function that
// has a partner of the same name plus _data once per row of that partner, and the rest once. The
// class holds no state, so the tests don't depend on their order.
class TestPhaseSlots : public QObject {
  Q_OBJECT

private slots:
  // The _data suffix ties this to targetSlotOfDates. A rename must change both names, and the
  // strings given to addColumn must match the QFETCH variable names and types.
  void targetSlotOfDates_data();
  void targetSlotOfDates();
  void targetSlotBounds_data();
  void targetSlotBounds();
  void slotsNeverChosen();
  void slotPicture_data();
  void slotPicture();
  void trayIconFollowsPicture();
  void animationWalk_data();
  void animationWalk();
  void slotPhaseName_data();
  void slotPhaseName();
};

void TestPhaseSlots::targetSlotOfDates_data() {
  QTest::addColumn<int>("day");
  QTest::addColumn<int>("slot");
  QTest::addColumn<int>("picture");
  // January 2000 with the model's own phases: 21st 9880 (next day smaller),
  // 14th 5379 (next larger), 28th 5140 (next smaller), 6th 39.
  QTest::newRow("21 Jan full moon") << 21 << 17 << 13;
  QTest::newRow("14 Jan first quarter") << 14 << 9 << 7;
  QTest::newRow("28 Jan last quarter") << 28 << 25 << 27;
  QTest::newRow("6 Jan new moon") << 6 << 1 << 24;
}

void TestPhaseSlots::targetSlotOfDates() {
  QFETCH(int, day);
  QFETCH(int, slot);
  QFETCH(int, picture);
  // The cast is needed because braces reject a narrowing int to uint16_t. The day isn't carried
  // into the next month, so a row for the 31st would ask for 32 January; the latest row, 28, only
  // needs the 29th.
  const auto at = [](int d) {
    return Phase::ScaledPhase({static_cast<std::uint16_t>(d), 1, 2000});
  };
  // The following day's phase gives the direction. For 21 January, 9880 is followed by a smaller
  // value, so the waning side gives 17; a rising 9880 would give 16. Both slots show picture 13,
  // so only the slot comparison can tell a wrong direction.
  const int got = Phase::TargetSlotFor(at(day), at(day + 1));
  QCOMPARE(got, slot);
  QCOMPARE(Phase::SlotPictureNumber(got), picture);
  QCOMPARE(Phase::SlotTrayIconNumber(got), picture);
}

void TestPhaseSlots::targetSlotBounds_data() {
  QTest::addColumn<int>("p0");
  QTest::addColumn<bool>("waxing");
  QTest::addColumn<int>("slot");
  // The edges of the two range tables. P1 is set one above or one below P0.
  QTest::newRow("waxing 0") << 0 << true << 1;
  QTest::newRow("waxing 349") << 349 << true << 1;
  QTest::newRow("waxing 350") << 350 << true << 2;
  QTest::newRow("waxing 499") << 499 << true << 2;
  QTest::newRow("waxing 500") << 500 << true << 3;
  QTest::newRow("waxing 791") << 791 << true << 3;
  QTest::newRow("waxing 792") << 792 << true << 4;
  QTest::newRow("waxing 4752 first quarter") << 4752 << true << 9;
  QTest::newRow("waxing 7919") << 7919 << true << 12;
  QTest::newRow("waxing 7920 skips 13") << 7920 << true << 14;
  QTest::newRow("waxing 8579") << 8579 << true << 14;
  QTest::newRow("waxing 8580") << 8580 << true << 15;
  // 8600 is tried in both directions because the upper bounds differ: rising it is past 8580 and
  // gives slot 15, while falling it is still below 8712 and gives slot 21.
  QTest::newRow("waxing 8600") << 8600 << true << 15;
  QTest::newRow("waxing 9294") << 9294 << true << 15;
  QTest::newRow("waxing 9295") << 9295 << true << 16;
  QTest::newRow("waxing 10000") << 10000 << true << 16;
  QTest::newRow("waning 0") << 0 << false << 1;
  QTest::newRow("waning 349") << 349 << false << 1;
  QTest::newRow("waning 350") << 350 << false << 31;
  QTest::newRow("waning 500 no bound here") << 500 << false << 31;
  QTest::newRow("waning 791") << 791 << false << 31;
  QTest::newRow("waning 792") << 792 << false << 30;
  QTest::newRow("waning 4752 last quarter") << 4752 << false << 25;
  QTest::newRow("waning 7919") << 7919 << false << 22;
  QTest::newRow("waning 7920") << 7920 << false << 21;
  QTest::newRow("waning 8600") << 8600 << false << 21;
  QTest::newRow("waning 8711") << 8711 << false << 21;
  QTest::newRow("waning 8712 skips 20") << 8712 << false << 19;
  QTest::newRow("waning 9294") << 9294 << false << 19;
  QTest::newRow("waning 9295 skips 18") << 9295 << false << 17;
  QTest::newRow("waning 10000") << 10000 << false << 17;
}

void TestPhaseSlots::targetSlotBounds() {
  QFETCH(int, p0);
  QFETCH(bool, waxing);
  QFETCH(int, slot);
  // At the ends of the scale the neighbour falls outside it: 10001 for waxing 10000 and -1 for
  // waning 0. The function has to accept these.
  QCOMPARE(Phase::TargetSlotFor(p0, waxing ? p0 + 1 : p0 - 1), slot);
  if (!waxing) QCOMPARE(Phase::TargetSlotFor(p0, p0), slot);  // equal counts as waning
}

void TestPhaseSlots::slotsNeverChosen() {
  // 13, 18 and 20 are in no table row; every other slot is in one.
  std::set<int> chosen;
  // Tries each phase from 0 to 10000 both rising and falling; the set drops the repeats.
  for (int p0 = 0; p0 <= 10000; ++p0) {
    chosen.insert(Phase::TargetSlotFor(p0, p0 + 1));
    chosen.insert(Phase::TargetSlotFor(p0, p0 - 1));
  }
  // Comparing two bools checks both ways: a listed slot that is never reached fails, and so does
  // 13, 18 or 20 turning up.
  for (int slot = 1; slot <= Phase::kSlotCount; ++slot)
    QCOMPARE(chosen.count(slot) == 1, slot != 13 && slot != 18 && slot != 20);
  // The loop above looks only at valid slot numbers. The size also catches a stray result such as
  // 0, which would make 29 entries.
  QCOMPARE(chosen.size(), std::size_t(28));
}

void TestPhaseSlots::slotPicture_data() {
  QTest::addColumn<int>("slot");
  QTest::addColumn<int>("picture");
  // The slot binding: the dark disc 24, the thinnest crescents 25 and 28, the
  // quarter pictures 7 and 27, and the three pictures that serve two slots.
  QTest::newRow("1 new moon") << 1 << 24;
  QTest::newRow("2 thinnest waxing") << 2 << 25;
  QTest::newRow("3") << 3 << 1;
  QTest::newRow("8") << 8 << 6;
  QTest::newRow("9 first quarter") << 9 << 7;
  QTest::newRow("13") << 13 << 11;
  QTest::newRow("14 shares") << 14 << 12;
  QTest::newRow("15 shares") << 15 << 12;
  QTest::newRow("16 full") << 16 << 13;
  QTest::newRow("17 full") << 17 << 13;
  QTest::newRow("18 shares") << 18 << 14;
  QTest::newRow("19 shares") << 19 << 14;
  QTest::newRow("24") << 24 << 19;
  QTest::newRow("25 last quarter") << 25 << 27;
  QTest::newRow("26") << 26 << 20;
  QTest::newRow("29") << 29 << 23;
  QTest::newRow("30 thin waning") << 30 << 26;
  QTest::newRow("31 thinnest waning") << 31 << 28;
  // Slots just outside 1 to 31 must give picture 0 rather than a neighbour's picture.
  QTest::newRow("0 no slot") << 0 << 0;
  QTest::newRow("32 no slot") << 32 << 0;
}

void TestPhaseSlots::slotPicture() {
  QFETCH(int, slot);
  QFETCH(int, picture);
  QCOMPARE(Phase::SlotPictureNumber(slot), picture);
  // The table is indexed by the slot number itself, not by slot - 1. The guard keeps the rows for
  // 0 and 32 from indexing it.
  if (slot >= 1 && slot <= Phase::kSlotCount) QCOMPARE(Phase::SlotPictureTable()[slot], picture);
}

void TestPhaseSlots::trayIconFollowsPicture() {
  // Runs one past each end, so the results for invalid slots must agree too.
  for (int slot = 0; slot <= Phase::kSlotCount + 1; ++slot)
    QCOMPARE(Phase::SlotTrayIconNumber(slot), Phase::SlotPictureNumber(slot));
}

void TestPhaseSlots::animationWalk_data() {
  QTest::addColumn<int>("shown");
  QTest::addColumn<int>("target");
  QTest::addColumn<int>("ticks");
  // Ticks until the timer stops: one per slot of the distance, and one when
  // already there (it shows the picture again and stops).
  QTest::newRow("31 to 1 walks back, never across the seam") << 31 << 1 << 30;
  QTest::newRow("1 to 31 walks up") << 1 << 31 << 30;
  QTest::newRow("one step up") << 16 << 17 << 1;
  QTest::newRow("one step down") << 17 << 16 << 1;
  QTest::newRow("already there") << 9 << 9 << 1;
}

void TestPhaseSlots::animationWalk() {
  QFETCH(int, shown);
  QFETCH(int, target);
  QFETCH(int, ticks);
  // Equal slots give -1 here, which does no harm because the step below is applied only while the
  // target isn't reached.
  const int direction = target > shown ? 1 : -1;
  int expectedShown = shown;
  for (int tick = 1; tick <= ticks; ++tick) {
    const Phase::AnimationStep step = Phase::StepTowardsSlot(shown, target);
    // The expected slot is tracked apart from the function's result, so a skipped or doubled step
    // fails on the tick where it happens.
    if (expectedShown != target) expectedShown += direction;
    QCOMPARE(step.shownSlot, expectedShown);
    QVERIFY(step.shownSlot >= 1 && step.shownSlot <= Phase::kSlotCount);
    // Arrival must be reported on the very tick that reaches the target, not one later: from 16 to
    // 17 the first step already returns 17 with arrived set.
    QCOMPARE(step.arrived, tick == ticks);
    // Each result is the next call's input, since the position is passed in every time.
    shown = step.shownSlot;
  }
  QCOMPARE(shown, target);
}

void TestPhaseSlots::slotPhaseName_data() {
  QTest::addColumn<int>("slot");
  QTest::addColumn<QString>("name");
  // Slot 1 new moon, 9 first quarter, 16 and 17 full moon, 25 last quarter (PhaseSlots.h).
  const std::pair<int, const char*> rows[] = {
      {0, "?"}, {1, "new moon"}, {2, "waxing crescent"}, {8, "waxing crescent"}, {9, "first quarter"},
      {10, "waxing gibbous"}, {15, "waxing gibbous"}, {16, "full moon"}, {17, "full moon"},
      {18, "waning gibbous"}, {24, "waning gibbous"}, {25, "last quarter"}, {26, "waning crescent"},
      {31, "waning crescent"}, {32, "?"}};
  // addRow formats the row name, so a failure names its slot.
  for (const auto& [slot, name] : rows) QTest::addRow("slot %d", slot) << slot << QString(name);
}
void TestPhaseSlots::slotPhaseName() {
  QFETCH(int, slot);
  QFETCH(QString, name);
  QCOMPARE(QString(Phase::SlotPhaseName(slot)), name);
}

QTEST_APPLESS_MAIN(TestPhaseSlots)
#include "tst_phaseslots.moc"
