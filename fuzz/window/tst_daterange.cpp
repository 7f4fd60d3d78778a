// The calendar of the real window at the ends of what it can reach: a date before
// the Gregorian reform, the last day of 3000 (the end of the season tables), and
// the first and last days of the years 1 and 9999, each then driven a few steps
// across the end by the calendar's own keys. The calendar ignores what it cannot
// compute (its month steps and clicks swallow the failure, so the season days stay
// those of the last year that worked): no crash, no message, and the window keeps
// working afterwards.
#include <QtTest>

#include "WindowTestSupport.h"

namespace ui = WindowTest::ui;

namespace {

struct TKeys {
  QList<int> Keys;
};

}  // namespace

Q_DECLARE_METATYPE(TKeys)

class TstDateRange : public QObject {
  Q_OBJECT

private slots:
  void keysAcrossTheEnds_data();
  void keysAcrossTheEnds();
};

void TstDateRange::keysAcrossTheEnds_data() {
  QTest::addColumn<QDate>("start");
  QTest::addColumn<TKeys>("keys");
  const TKeys back{{Qt::Key_Left, Qt::Key_Left, Qt::Key_Up, Qt::Key_Up, Qt::Key_Up, Qt::Key_Up, Qt::Key_Up,
                    Qt::Key_Up, Qt::Key_Left}};
  const TKeys forward{{Qt::Key_Right, Qt::Key_Right, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down,
                       Qt::Key_Down, Qt::Key_Down, Qt::Key_Right}};
  const TKeys both{{Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down, Qt::Key_Left, Qt::Key_Left,
                    Qt::Key_Right, Qt::Key_Right, Qt::Key_Right}};
  // Before 15 October 1582 the calendar's dates are proleptic Gregorian.
  QTest::newRow("4 October 1582, back") << QDate(1582, 10, 4) << back;
  QTest::newRow("15 October 1582, back") << QDate(1582, 10, 15) << back;
  QTest::newRow("1 January 1583, back into 1582") << QDate(1583, 1, 1) << back;
  // The season tables end with 3000: a step into 3001 fails and is ignored.
  QTest::newRow("31 December 3000, forward") << QDate(3000, 12, 31) << forward;
  QTest::newRow("1 December 3000, both ways") << QDate(3000, 12, 1) << both;
  // Years 1 and 9999: the ends of the date values themselves.
  QTest::newRow("1 January 1, back") << QDate(1, 1, 1) << back;
  QTest::newRow("31 January 1, both ways") << QDate(1, 1, 31) << both;
  QTest::newRow("31 December 9999, forward") << QDate(9999, 12, 31) << forward;
  QTest::newRow("1 December 9999, both ways") << QDate(9999, 12, 1) << both;
  // Beyond the tables from the start, then back into them.
  QTest::newRow("1 January 3001, back into 3000") << QDate(3001, 1, 1) << back;
}

void TstDateRange::keysAcrossTheEnds() {
  QFETCH(QDate, start);
  QFETCH(TKeys, keys);
  auto w = WindowTest::openWindow(WindowTest::settingsBytes(
      {"30", "199", "1", "13", "0", "1", "0", "33", "7", "1", "0", "0"}));
  TForm1& f = *w->form;
  w->firstTick();
  w->finishAnimation();
  QVERIFY(w->messages.Texts.isEmpty());

  // Set directly: the calendar's own setter, as far as it gets (a year beyond the
  // season tables raises after the date is stored; the test, not the window, called it).
  try {
    ui::VelCalendar(f)->SetSelectedDate(DateCore::EncodeDate(start.year(), start.month(), start.day()) + 0.5);
  } catch (const std::exception&) {
  }
  const int yearSet = ui::VelCalendar(f)->Year();
  QVERIFY(yearSet >= 1 && yearSet <= 9999);

  ui::VelCalendar(f)->setFocus();
  for (int key : keys.Keys) {
    QTest::keyClick(ui::VelCalendar(f), Qt::Key(key));
    w->finishAnimation();
    // Always a real date of the calendar's years.
    QVERIFY(ui::VelCalendar(f)->Year() >= 1 && ui::VelCalendar(f)->Year() <= 9999);
    QVERIFY(ui::VelCalendar(f)->Month() >= 1 && ui::VelCalendar(f)->Month() <= 12);
    QVERIFY(ui::VelCalendar(f)->Day() >= 1 && ui::VelCalendar(f)->Day() <= 31);
  }
  QVERIFY2(w->messages.Texts.isEmpty(), qPrintable(w->messages.Texts.join(QStringLiteral(" | "))));
  qInfo("set %04d-%02d-%02d, after the keys %04d-%02d-%02d", yearSet, start.month(), start.day(),
        ui::VelCalendar(f)->Year(), ui::VelCalendar(f)->Month(), ui::VelCalendar(f)->Day());

  // Still usable: back to an ordinary day, everything shows.
  ui::VelCalendar(f)->SetSelectedDate(DateCore::EncodeDate(2000, 1, 21) + 0.5);
  ui::calendarChange(f);
  w->finishAnimation();
  QCOMPARE(ui::VelCalendar(f)->Year(), 2000);
  QCOMPARE(ui::VelCalendar(f)->Month(), 1);
  QCOMPARE(ui::VelCalendar(f)->Day(), 21);
  for (QLabel* l : {ui::uppgang(f), ui::hogstupp(f), ui::nedgang(f), ui::soluppgang(f), ui::solhogstupp(f),
                    ui::solnedgang(f), ui::ManFasVarde(f), ui::mandistans(f)})
    QVERIFY2(!l->text().isEmpty(), qPrintable(l->objectName()));
  ui::Checkfiske(f)->click();
  QTest::keyClick(ui::VelCalendar(f), Qt::Key_Right);
  QCOMPARE(ui::VelCalendar(f)->Day(), 22);
  QVERIFY(w->messages.Texts.isEmpty());
}

QTEST_MAIN(TstDateRange)
#include "tst_daterange.moc"
