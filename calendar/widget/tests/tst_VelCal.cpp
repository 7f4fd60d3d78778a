// The calendar on screen: painting in the three styles (checked on the grabbed
// pixels), the arrow keys and the mouse through real Qt events, the size rule and the
// locale's weekday names. The clock is fixed, so "today" is known.
//
// January 2023 is the month most tests show: 1 January is a Sunday (so, with the week
// starting on Sunday, day n sits in column (n - 1) mod 7 of row (n - 1) div 7 + 1), it
// is New Year's Day (a public holiday in every state), and row 6 is empty.
#include <QtTest>

#include <QLocale>
#include <QPainter>
#include <QStringList>

#include "DateCore.h"
#include "VelCal.h"

using namespace VelCal;

namespace {

constexpr TColor rgb(int r, int g, int b) {
  return static_cast<TColor>(r) | (static_cast<TColor>(g) << 8) | (static_cast<TColor>(b) << 16);
}

// Distinct colours for every kind of cell, so that a pixel tells which one was used.
// Order: Headers, Holiday, Marked, Selected, Standard, Today, Weekend.
constexpr TCalendarColors kBack{rgb(192, 192, 192), rgb(255, 224, 224), rgb(0, 255, 0), rgb(0, 0, 128),
                                rgb(240, 255, 240), rgb(255, 255, 192), rgb(224, 224, 255)};
constexpr TCalendarColors kText{rgb(0, 0, 0),   rgb(255, 0, 0), rgb(128, 128, 128), rgb(255, 255, 255),
                                rgb(32, 32, 32), rgb(0, 0, 255), rgb(128, 0, 0)};

QColor q(TColor c) { return QColor(ColorRed(c), ColorGreen(c), ColorBlue(c)); }

TDateTime noonOf(int y, int m, int d) { return DateCore::EncodeDate(y, m, d) + 0.5; }

QString dateText(const TVelCalendar& w) {
  return QString("%1-%2-%3").arg(w.Year()).arg(w.Month(), 2, 10, QChar('0')).arg(w.Day(), 2, 10, QChar('0'));
}

// A calendar with the test colours on a fixed clock (today = 1 January 2023 unless
// changed), holidays of the default state on, no focus (so no focus outline lies
// over the current cell).
struct Calendar {
  DateCore::FixedClock Clock;
  TVelCalendar W;
  explicit Calendar(TDateTime Now = noonOf(2023, 1, 1)) : Clock(Now), W(nullptr, Clock) {
    W.setFocusPolicy(Qt::NoFocus);
    W.SetBackgroundColors(kBack);
    W.SetTextColors(kText);
    W.SetCalendarOptions(W.CalendarOptions() + coCalcHolidays - coUseCurrentDate);
    W.resize(263, 131);  // client 259 x 127: cells 36 x 17
  }
  QImage Grab() { return W.grab().toImage().convertToFormat(QImage::Format_RGB32); }
};

// The text of a cell as it must look: Rect filled with Fill, the caption centred in
// one line in Text, bold or not, in the widget's font.
QImage referenceText(const QFont& Font, bool Bold, const QColor& Text, const QColor& Fill, QSize Size,
                     const QString& Caption) {
  QImage img(Size, QImage::Format_RGB32);
  img.fill(Fill);
  QPainter p(&img);
  QFont f = Font;
  f.setBold(Bold);
  p.setFont(f);
  p.setPen(Text);
  p.drawText(QRect(QPoint(0, 0), Size), Qt::AlignCenter | Qt::TextSingleLine, Caption);
  return img;
}

// Pixels of the ring Inset pixels inside R.
QList<QPoint> ring(const QRect& R, int Inset) {
  const QRect r = R.adjusted(Inset, Inset, -Inset, -Inset);
  QList<QPoint> pts;
  for (int x = r.left(); x <= r.right(); ++x) pts << QPoint(x, r.top()) << QPoint(x, r.bottom());
  for (int y = r.top() + 1; y < r.bottom(); ++y) pts << QPoint(r.left(), y) << QPoint(r.right(), y);
  return pts;
}

bool ringIs(const QImage& Img, const QRect& R, int Inset, const QColor& C) {
  for (const QPoint& pt : ring(R, Inset))
    if (Img.pixel(pt) != C.rgb()) return false;
  return true;
}

}  // namespace

class tst_VelCal : public QObject {
  Q_OBJECT

private slots:
  void colorMapping_data();
  void colorMapping();
  void systemColorsFollowPalette();
  void dayCellColours_data();
  void dayCellColours();
  void selectedDay_data();
  void selectedDay();
  void headerRowIsRaisedButtons();
  void monoStyleHasNoCalendarColours();
  void buttonStyle();
  void gridLinesSwitch();
  void focusOutline();
  void arrowKeys_data();
  void arrowKeys();
  void mouseClickOrder();
  void mouseRefused_data();
  void mouseRefused();
  void programmaticChangeSendsNoClick();
  void sizeRule_data();
  void sizeRule();
  void weekdayHeaderFromLocale_data();
  void weekdayHeaderFromLocale();
  void captionsFitTheWindowsCells_data();
  void captionsFitTheWindowsCells();
};

// ---- Colours -------------------------------------------------------------------------

void tst_VelCal::colorMapping_data() {
  QTest::addColumn<uint>("color");
  QTest::addColumn<int>("role");  // -1: an RGB colour
  QTest::addColumn<QColor>("rgb");
  // RGB values are 0x00BBGGRR.
  QTest::newRow("clRed") << uint(clRed) << -1 << QColor(255, 0, 0);
  QTest::newRow("clBlue") << uint(clBlue) << -1 << QColor(0, 0, 255);
  QTest::newRow("clMaroon") << uint(clMaroon) << -1 << QColor(128, 0, 0);
  QTest::newRow("orange 0x000080FF") << 0x000080FFu << -1 << QColor(255, 128, 0);
  QTest::newRow("clBtnFace") << uint(clBtnFace) << int(QPalette::Button) << QColor();
  QTest::newRow("clBtnText") << uint(clBtnText) << int(QPalette::ButtonText) << QColor();
  QTest::newRow("clWindow") << uint(clWindow) << int(QPalette::Base) << QColor();
  QTest::newRow("clWindowText") << uint(clWindowText) << int(QPalette::Text) << QColor();
  QTest::newRow("clHighlight") << uint(clHighlight) << int(QPalette::Highlight) << QColor();
  QTest::newRow("clHighlightText") << uint(clHighlightText) << int(QPalette::HighlightedText) << QColor();
  QTest::newRow("unknown index 99") << (kSystemColorFlag | 99u) << -1 << QColor(Qt::black);
}

void tst_VelCal::colorMapping() {
  QFETCH(uint, color);
  QFETCH(int, role);
  QFETCH(QColor, rgb);
  // A palette with a different colour in every role, so a wrong role shows.
  QPalette pal;
  for (int r = 0; r < QPalette::NColorRoles; ++r)
    pal.setColor(QPalette::ColorRole(r), QColor(r * 9, 255 - r * 9, (r * 37) % 256));
  const QColor want = role < 0 ? rgb : pal.color(QPalette::ColorRole(role));
  QCOMPARE(ColorToQColor(color, pal), want);
}

void tst_VelCal::systemColorsFollowPalette() {
  // The component's own colours are system colours: a new desktop scheme repaints the
  // day cells in its window colour and the header text in its button text colour.
  Calendar c;
  c.W.SetBackgroundColors({clBtnFace, clWindow, clAqua, clHighlight, clWindow, clWindow, clWindow});
  c.W.SetTextColors({clBtnText, clRed, clWindowText, clHighlightText, clWindowText, clBlue, clMaroon});
  QPalette pal = c.W.palette();
  pal.setColor(QPalette::Base, QColor(20, 30, 40));
  pal.setColor(QPalette::Text, QColor(200, 210, 220));
  c.W.setPalette(pal);
  const QImage img = c.Grab();
  const QRect cell = c.W.CellRect(3, 2);  // day 11, a plain Wednesday
  QCOMPARE(img.pixel(cell.topLeft()), qRgb(20, 30, 40));
  QCOMPARE(img.copy(cell), referenceText(c.W.font(), false, QColor(200, 210, 220), QColor(20, 30, 40),
                                         cell.size(), "11"));
}

// ---- Colour style ----------------------------------------------------------------------

void tst_VelCal::dayCellColours_data() {
  QTest::addColumn<int>("todayDay");   // the clock's day of January 2023
  QTest::addColumn<bool>("holidays");  // coCalcHolidays
  QTest::addColumn<bool>("marks");     // coShowMarks
  QTest::addColumn<bool>("saturdays"); // SaturdayAsSunday
  QTest::addColumn<int>("col");
  QTest::addColumn<int>("row");
  QTest::addColumn<QString>("caption");
  QTest::addColumn<uint>("fill");
  QTest::addColumn<uint>("text");
  QTest::addColumn<bool>("bold");
  // Day 1 is marked in every row; day 15 (selected, so not in these cells) is elsewhere.
  // Precedence, lowest first: Standard, Weekend, Today, Holiday, Marked; bold for today
  // and holidays whatever the colours.
  QTest::newRow("marked Sunday, today, holiday") << 1 << true << true << false << 0 << 1 << "1"
      << kBack.Marked << kText.Marked << true;
  QTest::newRow("Sunday, today, holiday, marks hidden") << 1 << true << false << false << 0 << 1 << "1"
      << kBack.Holiday << kText.Holiday << true;
  QTest::newRow("Sunday, today, no holidays") << 1 << false << false << false << 0 << 1 << "1"
      << kBack.Today << kText.Today << true;
  QTest::newRow("Sunday, not today") << 2 << false << false << false << 0 << 1 << "1"
      << kBack.Weekend << kText.Weekend << false;
  QTest::newRow("weekday") << 1 << true << true << false << 3 << 2 << "11"
      << kBack.Standard << kText.Standard << false;
  QTest::newRow("weekday, today") << 11 << true << true << false << 3 << 2 << "11"
      << kBack.Today << kText.Today << true;
  QTest::newRow("Saturday as weekday") << 1 << true << true << false << 6 << 2 << "14"
      << kBack.Standard << kText.Standard << false;
  QTest::newRow("Saturday as Sunday") << 1 << true << true << true << 6 << 2 << "14"
      << kBack.Weekend << kText.Weekend << false;
  QTest::newRow("empty cell, weekend column") << 1 << true << true << false << 0 << 6 << ""
      << kBack.Standard << kText.Standard << false;
}

void tst_VelCal::dayCellColours() {
  QFETCH(int, todayDay);
  QFETCH(bool, holidays);
  QFETCH(bool, marks);
  QFETCH(bool, saturdays);
  QFETCH(int, col);
  QFETCH(int, row);
  QFETCH(QString, caption);
  QFETCH(uint, fill);
  QFETCH(uint, text);
  QFETCH(bool, bold);

  Calendar c(noonOf(2023, 1, todayDay));
  c.W.SetSelectedDate(noonOf(2023, 1, 15));
  TCalendarOptions o = c.W.CalendarOptions();
  o = holidays ? o + coCalcHolidays : o - coCalcHolidays;
  o = marks ? o + coShowMarks : o - coShowMarks;
  c.W.SetCalendarOptions(o);
  c.W.SetSaturdayAsSunday(saturdays);
  c.W.SetMark(1, true);
  QCOMPARE(c.W.CellCaption(col, row), caption);

  const QImage img = c.Grab();
  const QRect cell = c.W.CellRect(col, row);
  const QImage want = referenceText(c.W.font(), bold, q(text), q(fill), cell.size(), caption);
  QCOMPARE(img.copy(cell), want);
  if (!caption.isEmpty())  // the reference itself tells bold from normal
    QVERIFY(want != referenceText(c.W.font(), !bold, q(text), q(fill), cell.size(), caption));
}

void tst_VelCal::selectedDay_data() {
  QTest::addColumn<bool>("frame");
  QTest::addColumn<int>("day");
  QTest::addColumn<uint>("fill");  // inside the frame, or the whole cell
  QTest::addColumn<uint>("text");
  QTest::addColumn<bool>("bold");
  // Without the frame the Selected colours win over everything, bold stays.
  QTest::newRow("no frame, marked Sunday today holiday") << false << 1 << kBack.Selected << kText.Selected << true;
  QTest::newRow("no frame, plain day") << false << 11 << kBack.Selected << kText.Selected << false;
  // With the frame the day keeps the colours it has unselected.
  QTest::newRow("frame, marked Sunday today holiday") << true << 1 << kBack.Marked << kText.Marked << true;
  QTest::newRow("frame, plain day") << true << 11 << kBack.Standard << kText.Standard << false;
  QTest::newRow("frame, marked plain day") << true << 3 << kBack.Marked << kText.Marked << false;
}

void tst_VelCal::selectedDay() {
  QFETCH(bool, frame);
  QFETCH(int, day);
  QFETCH(uint, fill);
  QFETCH(uint, text);
  QFETCH(bool, bold);

  Calendar c;
  c.W.SetCalendarOptions(frame ? c.W.CalendarOptions() + coFrameSelection
                               : c.W.CalendarOptions() - coFrameSelection);
  c.W.SetMark(1, true);
  c.W.SetMark(3, true);
  c.W.SetDay(day);
  const int col = (day - 1) % 7, row = (day - 1) / 7 + 1;
  QCOMPARE(c.W.Col(), col);
  QCOMPARE(c.W.Row(), row);

  const QImage img = c.Grab();
  const QRect cell = c.W.CellRect(col, row);
  const QString caption = QString::number(day);
  if (!frame) {
    QCOMPARE(img.copy(cell), referenceText(c.W.font(), bold, q(text), q(fill), cell.size(), caption));
    return;
  }
  // Two pixels of Selected on the cell's outer edge, nothing of it outside the cell:
  // the neighbouring lines keep the grid's line colour.
  QVERIFY(ringIs(img, cell, 0, q(kBack.Selected)));
  QVERIFY(ringIs(img, cell, 1, q(kBack.Selected)));
  const QColor line = c.W.GridLineColor();
  QCOMPARE(img.pixel(cell.right() + 1, cell.center().y()), line.rgb());
  QCOMPARE(img.pixel(cell.center().x(), cell.bottom() + 1), line.rgb());
  if (col > 0) QCOMPARE(img.pixel(cell.left() - 1, cell.center().y()), line.rgb());
  if (row > 1)  // row 1's upper line lies under the header buttons
    QCOMPARE(img.pixel(cell.center().x(), cell.top() - 1), line.rgb());
  // Inside: the text in the day's own colours, centred in the cell shrunk by two.
  const QRect inner = cell.adjusted(2, 2, -2, -2);
  QCOMPARE(img.copy(inner), referenceText(c.W.font(), bold, q(text), q(fill), inner.size(), caption));
}

void tst_VelCal::headerRowIsRaisedButtons() {
  // Header cells: a raised face one pixel taller than the cell (over the line below),
  // bold names in Headers, the Sunday column in Weekend.
  Calendar c;
  const QImage img = c.Grab();
  for (int col : {0, 1}) {
    const QRect face = c.W.CellRect(col, 0).adjusted(0, 0, 0, 1);
    QImage want(face.size(), QImage::Format_RGB32);
    want.fill(c.W.palette().color(QPalette::Button));  // the fixed row's own fill
    {
      QPainter p(&want);
      c.W.DrawButtonFace(p, QRect(QPoint(0, 0), face.size()), false);
      QFont f = c.W.font();
      f.setBold(true);
      p.setFont(f);
      p.setPen(q(col == 0 ? kText.Weekend : kText.Headers));
      p.drawText(QRect(QPoint(0, 0), face.size()), Qt::AlignCenter | Qt::TextSingleLine,
                 col == 0 ? "Sun" : "Mon");
    }
    // Compare away from the corners, which the style rounds over the background.
    const QRect inside = QRect(QPoint(0, 0), face.size()).adjusted(2, 1, -2, -1);
    QCOMPARE(img.copy(face).copy(inside), want.copy(inside));
  }
}

void tst_VelCal::monoStyleHasNoCalendarColours() {
  // Only the grid's own colours: window colour, button colour for the header, the
  // highlight for the current cell; nothing bold, not even the header.
  Calendar c;
  c.W.SetMark(1, true);
  c.W.SetDay(10);
  c.W.SetDrawStyle(cdsMonoGrid);
  const QImage img = c.Grab();
  const QPalette& pal = c.W.palette();
  struct Case {
    int Col, Row;
    const char* Caption;
    QPalette::ColorRole Fill, Text;
  };
  const Case cases[] = {
      {0, 1, "1", QPalette::Base, QPalette::Text},                     // marked Sunday, today, holiday
      {0, 0, "Sun", QPalette::Button, QPalette::ButtonText},           // header, weekend column
      {2, 2, "10", QPalette::Highlight, QPalette::HighlightedText},    // current cell
      {0, 6, "", QPalette::Base, QPalette::Text},                      // empty cell
  };
  for (const Case& k : cases) {
    const QRect cell = c.W.CellRect(k.Col, k.Row);
    QCOMPARE(img.copy(cell), referenceText(c.W.font(), false, pal.color(k.Text), pal.color(k.Fill),
                                           cell.size(), k.Caption));
  }
}

// A raised face as the style draws it, with the caption, for comparing cells of the
// button style (corners excluded: the style rounds them over what lies beneath).
QImage raisedFace(const TVelCalendar& W, QSize Size, const QColor& Under, bool Bold, const QColor& Text,
                  const QString& Caption) {
  QImage img(Size, QImage::Format_RGB32);
  img.fill(Under);
  QPainter p(&img);
  W.DrawButtonFace(p, img.rect(), false);
  QFont f = W.font();
  f.setBold(Bold);
  p.setFont(f);
  p.setPen(Text);
  p.drawText(img.rect(), Qt::AlignCenter | Qt::TextSingleLine, Caption);
  return img;
}

QRect faceInside(QSize Size) { return QRect(QPoint(0, 0), Size).adjusted(2, 1, -2, -1); }

void tst_VelCal::buttonStyle() {
  Calendar c;
  c.W.SetMark(3, true);
  c.W.SetDay(10);
  c.W.SetDrawStyle(cdsButtons);
  const QImage img = c.Grab();
  auto face = [&](int col, int row) { return c.W.CellRect(col, row).adjusted(0, 0, 0, 1); };
  const QColor under = c.W.palette().color(QPalette::Base);  // no default painting

  // The current cell (day 10, a Tuesday, not today): a pushed face, its edge in the
  // button shadow colour, with a box one pixel inside outlined in Selected and filled
  // with Headers; the caption centred in the box in Headers text.
  const QRect pushed = face(2, 2);
  const QColor shadow = c.W.palette().color(QPalette::Shadow);
  QVERIFY(ringIs(img, pushed, 0, shadow));
  QVERIFY(ringIs(img, pushed, 1, q(kBack.Selected)));
  const QRect box = pushed.adjusted(1, 1, -1, -1);
  const QImage boxText = referenceText(c.W.font(), false, q(kText.Headers), q(kBack.Headers), box.size(), "10");
  QCOMPARE(img.copy(box.adjusted(1, 1, -1, -1)), boxText.copy(QRect(QPoint(1, 1), box.size() - QSize(2, 2))));

  // Every other cell, empty ones included, a raised face with no calendar fill: a
  // plain day in Headers text, the marked day 3 without its mark, today (day 1, a
  // Sunday) bold in Weekend text, an empty weekend cell blank.
  struct Case {
    int Col, Row;
    const char* Caption;
    bool Bold;
    TColor Text;
  };
  const Case cases[] = {{3, 2, "11", false, kText.Headers},
                        {2, 1, "3", false, kText.Headers},
                        {0, 1, "1", true, kText.Weekend},
                        {0, 6, "", false, kText.Headers}};
  for (const Case& k : cases) {
    const QRect r = face(k.Col, k.Row);
    const QImage want = raisedFace(c.W, r.size(), under, k.Bold, q(k.Text), k.Caption);
    QCOMPARE(img.copy(r).copy(faceInside(r.size())), want.copy(faceInside(r.size())));
  }
  QVERIFY(img.pixel(face(3, 2).center().x(), face(3, 2).top()) != shadow.rgb());
}

void tst_VelCal::gridLinesSwitch() {
  // coGridLines switches the inner lines; the lines between header cells stay.
  Calendar c;
  QImage img = c.Grab();  // also delivers the pending resize: cell rectangles after it
  const QRect day = c.W.CellRect(3, 2);
  const QRect head = c.W.CellRect(3, 0);
  const QPoint inner(day.right() + 1, day.center().y());
  const QPoint fixed(head.right() + 1, head.center().y());
  QCOMPARE(img.pixel(inner), c.W.GridLineColor().rgb());
  QCOMPARE(img.pixel(fixed), c.W.GridLineColor().rgb());
  c.W.SetCalendarOptions(c.W.CalendarOptions() - coGridLines);
  img = c.Grab();
  QCOMPARE(img.pixel(inner), c.W.palette().color(QPalette::Base).rgb());
  QCOMPARE(img.pixel(day.center().x(), day.bottom() + 1), c.W.palette().color(QPalette::Base).rgb());
  QCOMPARE(img.pixel(fixed), c.W.GridLineColor().rgb());
}

void tst_VelCal::focusOutline() {
  // With the focus the current cell gets a dotted outline that inverts what is under
  // it (every other pixel of its edge); without it, none.
  Calendar c;
  c.W.setFocusPolicy(Qt::StrongFocus);
  c.W.SetCalendarOptions(c.W.CalendarOptions() - coFrameSelection);
  c.W.SetDay(11);
  c.W.show();
  QVERIFY(QTest::qWaitForWindowExposed(&c.W));
  c.W.activateWindow();
  c.W.setFocus();
  QTRY_VERIFY(c.W.hasFocus());
  const QRect cell = c.W.CellRect(3, 2);
  const QColor sel = q(kBack.Selected);
  const QColor inverted(255 - sel.red(), 255 - sel.green(), 255 - sel.blue());
  QImage img = c.Grab();
  QCOMPARE(img.pixel(cell.topLeft()), inverted.rgb());
  QCOMPARE(img.pixel(cell.topLeft() + QPoint(1, 0)), sel.rgb());
  c.W.clearFocus();
  QTRY_VERIFY(!c.W.hasFocus());
  img = c.Grab();
  QCOMPARE(img.pixel(cell.topLeft()), sel.rgb());
}

// ---- Keyboard -------------------------------------------------------------------------

void tst_VelCal::arrowKeys_data() {
  QTest::addColumn<QString>("start");
  QTest::addColumn<int>("key");
  QTest::addColumn<bool>("readOnly");
  QTest::addColumn<QString>("expected");
  // Month roll-overs: left on day 1, right on the last day, up in row 1, down in row 6.
  QTest::newRow("left on 1 March, leap year") << "2024-03-01" << int(Qt::Key_Left) << false << "2024-02-29";
  QTest::newRow("left on 1 March, common year") << "2023-03-01" << int(Qt::Key_Left) << false << "2023-02-28";
  QTest::newRow("right on 31 December") << "2023-12-31" << int(Qt::Key_Right) << false << "2024-01-01";
  QTest::newRow("up in row 1") << "2023-01-05" << int(Qt::Key_Up) << false << "2022-12-31";
  // July 2023 starts on a Saturday: 30 and 31 lie in row 6.
  QTest::newRow("down in row 6") << "2023-07-30" << int(Qt::Key_Down) << false << "2023-08-01";
  // Row wraps: column 0 of row 3 (15 January) to column 6 of row 2, and back.
  QTest::newRow("left in column 0 of row 3") << "2023-01-15" << int(Qt::Key_Left) << false << "2023-01-14";
  QTest::newRow("right in column 6 of row 2") << "2023-01-14" << int(Qt::Key_Right) << false << "2023-01-15";
  // The grid's own one-cell steps, then its click sets the day.
  QTest::newRow("left inside a row") << "2023-01-11" << int(Qt::Key_Left) << false << "2023-01-10";
  QTest::newRow("down inside the month") << "2023-01-11" << int(Qt::Key_Down) << false << "2023-01-18";
  QTest::newRow("up inside the month") << "2023-01-11" << int(Qt::Key_Up) << false << "2023-01-04";
  // 1 March 2023 is a Wednesday: column 0 of row 1 is empty, so up from 5 March stays.
  QTest::newRow("up onto an empty cell") << "2023-03-05" << int(Qt::Key_Up) << false << "2023-03-05";
  QTest::newRow("down onto an empty cell") << "2023-01-29" << int(Qt::Key_Down) << false << "2023-01-29";
  // Read-only: the plain steps do nothing, the roll-overs and row wraps still move.
  QTest::newRow("read-only, left inside a row") << "2023-01-11" << int(Qt::Key_Left) << true << "2023-01-11";
  QTest::newRow("read-only, down inside the month") << "2023-01-11" << int(Qt::Key_Down) << true << "2023-01-11";
  QTest::newRow("read-only, left on 1 March") << "2024-03-01" << int(Qt::Key_Left) << true << "2024-02-29";
  QTest::newRow("read-only, right on 31 December") << "2023-12-31" << int(Qt::Key_Right) << true << "2024-01-01";
  QTest::newRow("read-only, up in row 1") << "2023-01-05" << int(Qt::Key_Up) << true << "2022-12-31";
  QTest::newRow("read-only, down in row 6") << "2023-07-30" << int(Qt::Key_Down) << true << "2023-08-01";
  QTest::newRow("read-only, left in column 0 of row 3") << "2023-01-15" << int(Qt::Key_Left) << true << "2023-01-14";
}

void tst_VelCal::arrowKeys() {
  QFETCH(QString, start);
  QFETCH(int, key);
  QFETCH(bool, readOnly);
  QFETCH(QString, expected);
  Calendar c;
  const QStringList ymd = start.split('-');
  c.W.SetSelectedDate(noonOf(ymd[0].toInt(), ymd[1].toInt(), ymd[2].toInt()));
  if (readOnly) c.W.SetCalendarOptions(c.W.CalendarOptions() + coReadOnly);
  QCOMPARE(dateText(c.W), start);
  QTest::keyClick(&c.W, Qt::Key(key));
  QCOMPARE(dateText(c.W), expected);
  // The current cell always follows the day.
  const int offset = c.W.Model().FirstCellOffset();
  QCOMPARE(c.W.Col(), (c.W.Day() - offset) % 7);
  QCOMPARE(c.W.Row(), (c.W.Day() - offset) / 7 + 1);
}

// ---- Mouse ------------------------------------------------------------------------------

void tst_VelCal::mouseClickOrder() {
  // Press moves the current cell, release clicks: OnClick runs with the old date, then
  // the day is set with its notifications.
  Calendar c;
  c.W.SetDay(10);
  QStringList log;
  connect(&c.W, &TVelCalendar::OnClick, &c.W, [&] { log << "OnClick " + dateText(c.W); });
  connect(&c.W, &TVelCalendar::OnBeforeChange, &c.W, [&] { log << "OnBeforeChange " + dateText(c.W); });
  connect(&c.W, &TVelCalendar::OnChange, &c.W, [&] { log << "OnChange " + dateText(c.W); });
  connect(&c.W, &TVelCalendar::OnMonthChange, &c.W, [&] { log << "OnMonthChange"; });
  c.W.show();
  QVERIFY(QTest::qWaitForWindowExposed(&c.W));
  const QPoint at = c.W.CellRect(2, 3).center();  // day 17
  QTest::mousePress(&c.W, Qt::LeftButton, {}, at);
  QCOMPARE(c.W.Col(), 2);
  QCOMPARE(c.W.Row(), 3);
  QCOMPARE(c.W.Day(), 10);
  QVERIFY(log.isEmpty());
  QTest::mouseRelease(&c.W, Qt::LeftButton, {}, at);
  QCOMPARE(log, QStringList({"OnClick 2023-01-10", "OnBeforeChange 2023-01-10", "OnChange 2023-01-17"}));
  QCOMPARE(c.W.Day(), 17);
}

void tst_VelCal::mouseRefused_data() {
  QTest::addColumn<int>("col");
  QTest::addColumn<int>("row");
  QTest::addColumn<bool>("readOnly");
  QTest::newRow("header cell") << 3 << 0 << false;
  QTest::newRow("empty cell") << 4 << 5 << false;
  QTest::newRow("grid line") << -1 << -1 << false;
  QTest::newRow("read-only day") << 2 << 3 << true;
}

void tst_VelCal::mouseRefused() {
  QFETCH(int, col);
  QFETCH(int, row);
  QFETCH(bool, readOnly);
  Calendar c;
  c.W.SetDay(10);
  if (readOnly) c.W.SetCalendarOptions(c.W.CalendarOptions() + coReadOnly);
  int clicks = 0, changes = 0;
  connect(&c.W, &TVelCalendar::OnClick, &c.W, [&] { ++clicks; });
  connect(&c.W, &TVelCalendar::OnChange, &c.W, [&] { ++changes; });
  c.W.show();
  QVERIFY(QTest::qWaitForWindowExposed(&c.W));
  // (-1, -1): the line right of day 11.
  const QPoint at = col < 0 ? QPoint(c.W.CellRect(3, 2).right() + 1, c.W.CellRect(3, 2).center().y())
                            : c.W.CellRect(col, row).center();
  QTest::mouseClick(&c.W, Qt::LeftButton, {}, at);
  QCOMPARE(clicks, 0);
  QCOMPARE(changes, 0);
  QCOMPARE(dateText(c.W), QString("2023-01-10"));
  QCOMPARE(c.W.Col(), 2);
  QCOMPARE(c.W.Row(), 2);
}

void tst_VelCal::programmaticChangeSendsNoClick() {
  // The component moves the current cell itself without a click notification.
  Calendar c;
  int clicks = 0;
  connect(&c.W, &TVelCalendar::OnClick, &c.W, [&] { ++clicks; });
  c.W.SetDay(20);
  c.W.SetMonth(3);
  c.W.StepMonth(+1);
  QCOMPARE(clicks, 0);
  QCOMPARE(dateText(c.W), QString("2023-04-20"));
  // 1 April 2023 is a Saturday (column 6): 20 April is column 4 of row 4.
  QCOMPARE(c.W.Col(), 4);
  QCOMPARE(c.W.Row(), 4);
}

// ---- Size and header ----------------------------------------------------------------------

void tst_VelCal::sizeRule_data() {
  QTest::addColumn<QSize>("client");
  QTest::addColumn<int>("colWidth");
  QTest::addColumn<int>("rowHeight");
  // (client - 6 line widths) div 7.
  QTest::newRow("259 x 123") << QSize(259, 123) << 36 << 16;   // (259-6)/7 = 36.1, (123-6)/7 = 16.7
  QTest::newRow("188 x 111, as constructed") << QSize(188, 111) << 26 << 15;
  QTest::newRow("261 x 125, the window's") << QSize(261, 125) << 36 << 17;
  QTest::newRow("13 x 13, almost nothing") << QSize(13, 13) << 1 << 1;
}

void tst_VelCal::sizeRule() {
  QFETCH(QSize, client);
  QFETCH(int, colWidth);
  QFETCH(int, rowHeight);
  Calendar c;
  c.W.resize(client + QSize(4, 4));  // the two-pixel border on every side
  c.W.show();
  QVERIFY(QTest::qWaitForWindowExposed(&c.W));
  QTRY_COMPARE(QSize(c.W.ClientWidth(), c.W.ClientHeight()), client);
  QCOMPARE(c.W.DefaultColWidth(), colWidth);
  QCOMPARE(c.W.DefaultRowHeight(), rowHeight);
  QCOMPARE(c.W.CellRect(6, 6), QRect(2 + 6 * (colWidth + 1), 2 + 6 * (rowHeight + 1), colWidth, rowHeight));
  // Without the border the client is the whole control.
  c.W.SetBorderStyle(Grids::bsNone);
  c.W.resize(client);
  QTRY_COMPARE(c.W.size(), client);
  QCOMPARE(c.W.DefaultColWidth(), colWidth);
  QCOMPARE(c.W.DefaultRowHeight(), rowHeight);
  QCOMPARE(c.W.CellRect(0, 0), QRect(0, 0, colWidth, rowHeight));
}

void tst_VelCal::weekdayHeaderFromLocale_data() {
  QTest::addColumn<QString>("locale");
  QTest::addColumn<int>("startOfWeek");
  QTest::addColumn<QStringList>("header");
  // The locale's stand-alone short day names (CLDR data in Qt), Sunday first, rotated.
  QTest::newRow("C, Sunday first") << "C" << 0 << QStringList{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  QTest::newRow("C, Monday first") << "C" << 1 << QStringList{"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
  QTest::newRow("de_DE, Monday first") << "de_DE" << 1 << QStringList{"Mo", "Di", "Mi", "Do", "Fr", "Sa", "So"};
  QTest::newRow("de_DE, Saturday first") << "de_DE" << 6 << QStringList{"Sa", "So", "Mo", "Di", "Mi", "Do", "Fr"};
}

void tst_VelCal::weekdayHeaderFromLocale() {
  QFETCH(QString, locale);
  QFETCH(int, startOfWeek);
  QFETCH(QStringList, header);
  const QLocale saved;
  QLocale::setDefault(QLocale(locale));
  Calendar c;
  c.W.SetStartOfWeek(TDayOfWeek(startOfWeek));
  QStringList got;
  for (int col = 0; col < 7; ++col) got << c.W.CellCaption(col, 0);
  QLocale::setDefault(saved);
  QCOMPARE(got, header);
}

void tst_VelCal::captionsFitTheWindowsCells_data() {
  QTest::addColumn<QString>("locale");
  QTest::newRow("C") << "C";
  QTest::newRow("en_US") << "en_US";
  QTest::newRow("de_DE") << "de_DE";
  QTest::newRow("fr_FR") << "fr_FR";
}

void tst_VelCal::captionsFitTheWindowsCells() {
  // At the window's size and font (265 x 129, Liberation Sans 8 pt) no caption is
  // clipped: the bold weekday names inside the header buttons (less their one-pixel
  // edges) and the bold day numbers inside the selection frame.
  QFETCH(QString, locale);
  const QLocale saved;
  QLocale::setDefault(QLocale(locale));
  Calendar c;
  c.W.setFont(QFont("Liberation Sans", 8));
  c.W.resize(265, 129);
  c.Grab();
  QFont bold = c.W.font();
  bold.setBold(true);
  const QFontMetrics fm(bold);
  const QRect header = c.W.CellRect(0, 0).adjusted(1, 1, -1, 0);  // the face is one pixel taller
  const QRect framed = c.W.CellRect(0, 1).adjusted(2, 2, -2, -2);
  for (int col = 0; col < 7; ++col) {
    const QString name = c.W.CellCaption(col, 0);
    QVERIFY2(fm.horizontalAdvance(name) <= header.width(), qPrintable(name));
  }
  QVERIFY(fm.horizontalAdvance("28") <= framed.width());
  QVERIFY(fm.tightBoundingRect("0123456789").height() <= framed.height());
  QLocale::setDefault(saved);
}

QTEST_MAIN(tst_VelCal)
#include "tst_VelCal.moc"
