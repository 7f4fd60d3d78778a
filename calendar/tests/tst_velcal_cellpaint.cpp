// How each cell is drawn: the colour precedence, bold, the selection with and without
// its frame, the header row, the mono and button styles, the rectangles.
#include "CalendarTestSupport.h"

using namespace VelCal;
using namespace CalTest;

namespace {

// Every colour distinct, so a colour names its kind.
const TCalendarColors kBack{0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16};
const TCalendarColors kText{0x20, 0x21, 0x22, 0x23, 0x24, 0x25, 0x26};
const TCellRect kRect{10, 20, 46, 36};

// May 2024 in Bayern, holidays on, Sunday first: 1 May is a Wednesday, so day d is in
// column (d + 2) mod 7, row (d + 2) div 7 + 1. Holidays: 1, 9 (Ascension), 19, 20
// (Whitsun), 30 (Corpus Christi); 12 May is Mother's Day (a special day).
struct May2024 {
  May2024() : f(at(2024, 5, 15, 10)) {
    f->SetCalendarOptions({coCalcHolidays, coGridLines, coFrameSelection, coShowMarks});
    f->SetGermanState(gsBayern);
    f->SetBackgroundColors(kBack);
    f->SetTextColors(kText);
  }
  static int col(int day) { return (day + 2) % 7; }
  static int row(int day) { return (day + 2) / 7 + 1; }
  TCellPaint cell(int day) { return f->PaintCell(col(day), row(day), kRect); }
  void today(int day) { f.clock.Set(at(2024, 5, day, 8)); }
  Fixture f;
};

char kindOf(const TCellPaint& p) {
  const TColor kinds[] = {0x20, 0x21, 0x22, 0x23, 0x24, 0x25, 0x26};
  const char names[] = "AHMSsTW";  // Headers, Holiday, Marked, Selected, Standard, Today, Weekend
  for (int i = 0; i < 7; ++i)
    if (p.TextColor == kinds[i]) return names[i];
  return '?';
}

}  // namespace

class TestVelCalCellPaint : public QObject {
  Q_OBJECT

private slots:
  void precedence_data();
  void precedence();
  void selectedWithFrame_data();
  void selectedWithFrame();
  void selectedWithoutFrame();
  void emptyWeekendCell();
  void headerRow();
  void monoStyle();
  void buttonStyle();
  void paintStoresHolidayCodes();
};

void TestVelCalCellPaint::precedence_data() {
  QTest::addColumn<int>("today");
  QTest::addColumn<int>("mark");  // 0: none
  QTest::addColumn<bool>("showMarks");
  QTest::addColumn<bool>("saturdayAsSunday");
  QTest::addColumn<int>("day");
  QTest::addColumn<char>("kind");  // s Standard, W Weekend, T Today, H Holiday, M Marked
  QTest::addColumn<bool>("bold");
  // Lowest first: Standard < Weekend < Today < Holiday < Marked.
  QTest::newRow("plain weekday") << 28 << 0 << true << false << 7 << 's' << false;
  QTest::newRow("Sunday") << 28 << 0 << true << false << 5 << 'W' << false;
  QTest::newRow("Saturday") << 28 << 0 << true << false << 18 << 's' << false;
  QTest::newRow("Saturday as Sunday") << 28 << 0 << true << true << 18 << 'W' << false;
  QTest::newRow("special day changes nothing") << 28 << 0 << true << false << 12 << 'W' << false;
  QTest::newRow("today over weekend") << 5 << 0 << true << false << 5 << 'T' << true;
  QTest::newRow("holiday over today") << 9 << 0 << true << false << 9 << 'H' << true;
  QTest::newRow("holiday on a Sunday") << 28 << 0 << true << false << 19 << 'H' << true;
  QTest::newRow("marked over holiday") << 28 << 19 << true << false << 19 << 'M' << true;
  QTest::newRow("marked Sunday, today, holiday") << 19 << 19 << true << false << 19 << 'M' << true;
  QTest::newRow("marked over today") << 7 << 7 << true << false << 7 << 'M' << true;
  QTest::newRow("marks hidden without coShowMarks") << 28 << 7 << false << false << 7 << 's' << false;
}

void TestVelCalCellPaint::precedence() {
  QFETCH(int, today);
  QFETCH(int, mark);
  QFETCH(bool, showMarks);
  QFETCH(bool, saturdayAsSunday);
  QFETCH(int, day);
  QFETCH(char, kind);
  QFETCH(bool, bold);
  May2024 m;
  m.today(today);
  if (mark) m.f->SetMark(mark, true);
  if (!showMarks) m.f->SetCalendarOptions(m.f->CalendarOptions() - coShowMarks);
  m.f->SetSaturdayAsSunday(saturdayAsSunday);
  const TCellPaint p = m.cell(day);
  QCOMPARE(p.Caption, std::to_string(day));
  QCOMPARE(p.Day, day);
  QCOMPARE(kindOf(p), kind);
  // The fill pairs with the text: the same kind of the background set.
  QVERIFY(p.Fill);
  QCOMPARE(p.FillColor, p.TextColor - 0x10);
  QCOMPARE(p.Bold, bold);
  QVERIFY(!p.Frame && !p.ButtonFace && !p.Box && !p.GridTextColor);
  QVERIFY(p.TextRect == kRect);
}

void TestVelCalCellPaint::selectedWithFrame_data() {
  QTest::addColumn<int>("today");
  QTest::addColumn<int>("mark");
  QTest::addColumn<int>("day");
  QTest::addColumn<char>("kind");
  QTest::addColumn<bool>("bold");
  QTest::newRow("plain day") << 28 << 0 << 15 << 's' << false;
  QTest::newRow("Sunday keeps weekend colours") << 28 << 0 << 12 << 'W' << false;
  QTest::newRow("marked Sunday, today, holiday") << 19 << 19 << 19 << 'M' << true;
}

void TestVelCalCellPaint::selectedWithFrame() {
  QFETCH(int, today);
  QFETCH(int, mark);
  QFETCH(int, day);
  QFETCH(char, kind);
  QFETCH(bool, bold);
  May2024 m;
  m.today(today);
  if (mark) m.f->SetMark(mark, true);
  m.f->SetDay(day);
  const TCellPaint p = m.cell(day);
  QVERIFY(p.IsCurrent);
  // A two-pixel frame in the Selected background, one pixel in from the cell; inside
  // it the colours the day would have unselected.
  QVERIFY(p.Frame);
  QCOMPARE(p.FramePenWidth, 2);
  QCOMPARE(p.FramePen, kBack.Selected);
  QCOMPARE(p.FrameBrush, kBack.Standard);
  QVERIFY(p.FrameRect == (TCellRect{11, 21, 46, 36}));
  QVERIFY(p.TextRect == (TCellRect{12, 22, 44, 34}));
  QCOMPARE(kindOf(p), kind);
  QCOMPARE(p.FillColor, p.TextColor - 0x10);
  QCOMPARE(p.Bold, bold);
}

void TestVelCalCellPaint::selectedWithoutFrame() {
  // The Selected colours even for a marked holiday that is today; still bold.
  May2024 m;
  m.f->SetCalendarOptions(m.f->CalendarOptions() - coFrameSelection);
  m.today(19);
  m.f->SetMark(19, true);
  m.f->SetDay(19);
  TCellPaint p = m.cell(19);
  QVERIFY(!p.Frame);
  QCOMPARE(p.TextColor, kText.Selected);
  QCOMPARE(p.FillColor, kBack.Selected);
  QVERIFY(p.Bold);
  QVERIFY(p.TextRect == kRect);
  m.f->SetDay(15);
  p = m.cell(15);
  QCOMPARE(p.TextColor, kText.Selected);
  QVERIFY(!p.Bold);
}

void TestVelCalCellPaint::emptyWeekendCell() {
  May2024 m;
  const TCellPaint p = m.f->PaintCell(0, 1, kRect);  // Sunday column before 1 May
  QVERIFY(p.Caption.empty());
  QCOMPARE(p.Day, 0);
  QCOMPARE(p.TextColor, kText.Standard);
  QVERIFY(p.Fill);
  QCOMPARE(p.FillColor, kBack.Standard);
  QVERIFY(!p.Bold);
}

void TestVelCalCellPaint::headerRow() {
  May2024 m;
  m.f->SetSaturdayAsSunday(true);
  for (int c = 0; c < 7; ++c) {
    const TCellPaint p = m.f->PaintCell(c, 0, kRect);
    QVERIFY(p.ButtonFace);
    QVERIFY(!p.ButtonPushed);
    QVERIFY(p.ButtonRect == (TCellRect{10, 20, 46, 37}));  // one pixel lower
    QVERIFY(p.TextRect == p.ButtonRect);
    QVERIFY(p.Bold);
    QVERIFY(!p.Fill);
    QVERIFY(!p.Box);
    QCOMPARE(p.TextColor, (c == 0 || c == 6) ? kText.Weekend : kText.Headers);
  }
  QCOMPARE(m.f->PaintCell(0, 0, kRect).Caption, std::string("Sun"));
}

void TestVelCalCellPaint::monoStyle() {
  May2024 m;
  m.f->SetDrawStyle(cdsMonoGrid);
  m.today(19);
  m.f->SetMark(19, true);
  for (int r = 0; r < 7; ++r)
    for (int c = 0; c < 7; ++c) {
      const TCellPaint p = m.f->PaintCell(c, r, kRect);
      QVERIFY(p.DefaultDrawing);
      QVERIFY(p.GridTextColor);
      QVERIFY(!p.Bold);  // not even the header row or today
      QVERIFY(!p.Fill && !p.ButtonFace && !p.Frame && !p.Box);
      QVERIFY(p.TextRect == kRect);
      QCOMPARE(p.Caption, m.f->CellCaption(c, r));
    }
}

void TestVelCalCellPaint::buttonStyle() {
  May2024 m;
  m.f->SetDrawStyle(cdsButtons);
  m.today(28);
  m.f->SetMark(7, true);
  QVERIFY(!m.f->DefaultDrawing());
  for (int r = 0; r < 7; ++r)
    for (int c = 0; c < 7; ++c) {
      const TCellPaint p = m.f->PaintCell(c, r, kRect);
      QVERIFY(p.ButtonFace);  // every cell, empty ones too
      QVERIFY(!p.Fill);
      QVERIFY(!p.DefaultDrawing);
      QCOMPARE(p.TextColor, c == 0 ? kText.Weekend : kText.Headers);  // marks not shown
      QCOMPARE(p.ButtonPushed, r > 0 && c == May2024::col(15) && r == May2024::row(15));
    }
  // The selected day: pushed, with a box one pixel inside, outlined in Selected and
  // filled with the Headers background; the text inside the box.
  const TCellPaint sel = m.cell(15);
  QVERIFY(sel.Box);
  QCOMPARE(sel.BoxPen, kBack.Selected);
  QCOMPARE(sel.BoxBrush, kBack.Headers);
  QVERIFY(sel.ButtonRect == (TCellRect{10, 20, 46, 37}));
  QVERIFY(sel.BoxRect == (TCellRect{11, 21, 45, 36}));
  QVERIFY(sel.TextRect == sel.BoxRect);
  QVERIFY(!sel.Bold);
  QVERIFY(m.cell(28).Bold);  // today
  QVERIFY(m.cell(9).Bold);   // a holiday
  QVERIFY(!m.cell(12).Bold);  // a special day
  QVERIFY(!m.cell(28).Box);
}

void TestVelCalCellPaint::paintStoresHolidayCodes() {
  May2024 m;
  m.cell(9);
  m.cell(12);
  QCOMPARE(m.f->DayHolidays()[9], 10);
  QCOMPARE(m.f->DayHolidays()[12], -10);
  // The mono style looks at no day and stores nothing.
  m.f->SetDrawStyle(cdsMonoGrid);
  m.cell(20);
  QCOMPARE(m.f->DayHolidays()[20], 0);
  m.f->SetDrawStyle(cdsColorGrid);
  m.cell(20);
  QCOMPARE(m.f->DayHolidays()[20], 12);
  // Without the option painting stores 0.
  m.f->SetCalendarOptions(m.f->CalendarOptions() - coCalcHolidays);
  m.cell(9);
  QCOMPARE(m.f->DayHolidays()[9], 0);
}

QTEST_GUILESS_MAIN(TestVelCalCellPaint)
#include "tst_velcal_cellpaint.moc"
