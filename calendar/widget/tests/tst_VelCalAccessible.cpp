// The calendar as a screen reader reads it, through QAccessible's table and cell
// interfaces: the table's shape, each cell's name (its date, or the weekday for the
// header row) and description (today, a good fish day, the holiday), the selected
// cell following the keyboard, the cell under a point.
//
// January 2023 with the week from Sunday: 1 January (New Year's Day, a public
// holiday in every state) is the Sunday of row 1, so day n sits in column
// (n - 1) mod 7 of row (n - 1) div 7 + 1. The clock's today is Tuesday 10 January.
#include <QtTest>

#include <QAccessible>

#include "DateCore.h"
#include "VelCal.h"
#include "VelCalAccessible.h"

using namespace VelCal;

namespace {

struct TCalendar {
  DateCore::FixedClock clock{DateCore::EncodeDate(2023, 1, 10) + 0.5};
  TVelCalendar widget{nullptr, clock};
  TCalendar() {
    widget.SetStartOfWeek(dowSunday);
    widget.SetMark(14, true);
  }
  QAccessibleTableInterface* table() {
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(&widget);
    return a ? a->tableInterface() : nullptr;
  }
};

}  // namespace

class TstVelCalAccessible : public QObject {
  Q_OBJECT

private slots:
  void initTestCase() { QLocale::setDefault(QLocale::c()); }

  void shape() {
    TCalendar c;
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(&c.widget);
    QCOMPARE(a->role(), QAccessible::Table);
    QCOMPARE(a->text(QAccessible::Name), QStringLiteral("Calendar"));
    QCOMPARE(a->text(QAccessible::Value), QStringLiteral("Tuesday, 10 January 2023"));
    QCOMPARE(c.table()->rowCount(), 7);
    QCOMPARE(c.table()->columnCount(), 7);
    QCOMPARE(a->childCount(), 49);
    // The same cell each time it is asked for, found again among the children.
    QAccessibleInterface* cell = c.table()->cellAt(2, 3);
    QCOMPARE(c.table()->cellAt(2, 3), cell);
    QCOMPARE(a->indexOfChild(cell), 2 * 7 + 3);
    QCOMPARE(cell->parent(), a);
  }

  void cells_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("col");
    QTest::addColumn<QAccessible::Role>("role");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description");
    QTest::newRow("weekday header") << 0 << 0 << QAccessible::ColumnHeader << "Sunday" << "";
    QTest::newRow("holiday") << 1 << 0 << QAccessible::Cell << "Sunday, 1 January 2023" << "Neujahr";
    QTest::newRow("today") << 2 << 2 << QAccessible::Cell << "Tuesday, 10 January 2023" << "today";
    QTest::newRow("good fish day") << 2 << 6 << QAccessible::Cell << "Saturday, 14 January 2023" << "good fish day";
    QTest::newRow("plain day") << 3 << 3 << QAccessible::Cell << "Wednesday, 18 January 2023" << "";
    QTest::newRow("last day") << 5 << 2 << QAccessible::Cell << "Tuesday, 31 January 2023" << "";
    QTest::newRow("empty cell") << 6 << 0 << QAccessible::Cell << "" << "";
  }

  void cells() {
    QFETCH(int, row);
    QFETCH(int, col);
    QFETCH(QAccessible::Role, role);
    QFETCH(QString, name);
    QFETCH(QString, description);
    TCalendar c;
    QAccessibleInterface* cell = c.table()->cellAt(row, col);
    QVERIFY(cell);
    QCOMPARE(cell->role(), role);
    QCOMPARE(cell->text(QAccessible::Name), name);
    QCOMPARE(cell->text(QAccessible::Description), description);
    QAccessibleTableCellInterface* ci = cell->tableCellInterface();
    QVERIFY(ci);
    QCOMPARE(ci->rowIndex(), row);
    QCOMPARE(ci->columnIndex(), col);
    if (row > 0) QCOMPARE(ci->columnHeaderCells().value(0)->text(QAccessible::Name), c.table()->columnDescription(col));
  }

  void weekFromMonday() {
    TCalendar c;
    c.widget.SetStartOfWeek(dowMonday);
    QCOMPARE(c.table()->columnDescription(0), QStringLiteral("Monday"));
    QCOMPARE(c.table()->cellAt(1, 6)->text(QAccessible::Name), QStringLiteral("Sunday, 1 January 2023"));
  }

  void selectionFollowsKeys() {
    TCalendar c;
    c.widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&c.widget));
    QList<QAccessibleInterface*> sel = c.table()->selectedCells();
    QCOMPARE(sel.size(), 1);
    QCOMPARE(sel[0]->text(QAccessible::Name), QStringLiteral("Tuesday, 10 January 2023"));
    QVERIFY(sel[0]->state().selected);
    QTest::keyClick(&c.widget, Qt::Key_Right);
    sel = c.table()->selectedCells();
    QCOMPARE(sel[0]->text(QAccessible::Name), QStringLiteral("Wednesday, 11 January 2023"));
    QVERIFY(!c.table()->cellAt(2, 2)->state().selected);
    // A new month renames the cells.
    c.widget.SetMonth(2);
    QCOMPARE(c.table()->cellAt(1, 3)->text(QAccessible::Name), QStringLiteral("Wednesday, 1 February 2023"));
  }

  void cellUnderPoint() {
    TCalendar c;
    c.widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&c.widget));
    const QRect r = c.widget.CellRect(3, 3);
    const QPoint global = c.widget.mapToGlobal(r.center());
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(&c.widget);
    QAccessibleInterface* cell = a->childAt(global.x(), global.y());
    QVERIFY(cell);
    QCOMPARE(cell->text(QAccessible::Name), QStringLiteral("Wednesday, 18 January 2023"));
    QCOMPARE(cell->rect().center(), global);
  }
};

QTEST_MAIN(TstVelCalAccessible)
#include "tst_VelCalAccessible.moc"
