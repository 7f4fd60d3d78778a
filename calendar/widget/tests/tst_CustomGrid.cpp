// The grid base on its own: geometry, hit testing, the current cell moved by the
// mouse and the arrow keys subject to the may-select hook, the click after a user's
// move only, the default cell painting and the line options.
#include <QtTest>

#include <QPainter>

#include "CustomGrid.h"

using namespace Grids;

namespace {

// A 4 x 3 grid with one fixed row and column, 20 x 10 cells, lines 1 pixel, no
// border; cell (2, 1) may not be selected. It records the hook calls.
class TestGrid : public TCustomGrid {
public:
  TestGrid() {
    setFocusPolicy(Qt::NoFocus);
    SetBorderStyle(bsNone);
    SetColCount(4);
    SetRowCount(3);
    SetFixedCols(1);
    SetFixedRows(1);
    SetDefaultColWidth(20);
    SetDefaultRowHeight(10);
    resize(sizeHint());
    connect(this, &TCustomGrid::OnClick, this, [this] { Log << QString("click %1,%2").arg(Col()).arg(Row()); });
  }
  QStringList Log;
  QList<QPoint> Painted;
  QSize LastSize;

protected:
  bool CanSelectCell(int Col, int Row) override {
    Log << QString("may %1,%2").arg(Col).arg(Row);
    return !(Col == 2 && Row == 1) && TCustomGrid::CanSelectCell(Col, Row);
  }
  void PaintCell(QPainter&, int Col, int Row, const QRect&) override { Painted << QPoint(Col, Row); }
  void SizeChanged(int W, int H) override { LastSize = QSize(W, H); }
};

}  // namespace

class tst_CustomGrid : public QObject {
  Q_OBJECT

private slots:
  void geometry();
  void mouseToCell_data();
  void mouseToCell();
  void keys_data();
  void keys();
  void mouse();
  void programMoveSendsNoClick();
  void defaultPainting();
  void lineOptions();
  void borderAndSizeHandler();
};

void tst_CustomGrid::geometry() {
  TestGrid g;
  // 4 columns of 20 with 3 lines between them, 3 rows of 10 with 2 lines.
  QCOMPARE(g.sizeHint(), QSize(4 * 20 + 3, 3 * 10 + 2));
  QCOMPARE(g.CellRect(0, 0), QRect(0, 0, 20, 10));
  QCOMPARE(g.CellRect(3, 2), QRect(63, 22, 20, 10));
  QCOMPARE(g.CellRect(4, 0), QRect());
  QCOMPARE(g.CellRect(-1, 0), QRect());
  g.SetGridLineWidth(3);
  QCOMPARE(g.CellRect(1, 1), QRect(23, 13, 20, 10));
  // The first non-fixed cell is current at the start.
  QCOMPARE(g.Col(), 1);
  QCOMPARE(g.Row(), 1);
}

void tst_CustomGrid::mouseToCell_data() {
  QTest::addColumn<QPoint>("pos");
  QTest::addColumn<bool>("hit");
  QTest::addColumn<int>("col");
  QTest::addColumn<int>("row");
  QTest::newRow("first pixel") << QPoint(0, 0) << true << 0 << 0;
  QTest::newRow("last pixel of cell 0,0") << QPoint(19, 9) << true << 0 << 0;
  QTest::newRow("vertical line") << QPoint(20, 5) << false << 0 << 0;
  QTest::newRow("horizontal line") << QPoint(5, 10) << false << 0 << 0;
  QTest::newRow("first pixel of cell 1,1") << QPoint(21, 11) << true << 1 << 1;
  QTest::newRow("last cell") << QPoint(82, 31) << true << 3 << 2;
  QTest::newRow("outside") << QPoint(83, 5) << false << 0 << 0;
  QTest::newRow("negative") << QPoint(-1, 5) << false << 0 << 0;
}

void tst_CustomGrid::mouseToCell() {
  QFETCH(QPoint, pos);
  QFETCH(bool, hit);
  QFETCH(int, col);
  QFETCH(int, row);
  TestGrid g;
  int c = -7, r = -7;
  QCOMPARE(g.MouseToCell(pos, c, r), hit);
  if (hit) {
    QCOMPARE(c, col);
    QCOMPARE(r, row);
  }
}

void tst_CustomGrid::keys_data() {
  QTest::addColumn<QPoint>("start");
  QTest::addColumn<int>("key");
  QTest::addColumn<QPoint>("end");
  QTest::addColumn<QStringList>("log");
  QTest::newRow("right") << QPoint(2, 2) << int(Qt::Key_Right) << QPoint(3, 2)
                         << QStringList{"may 3,2", "click 3,2"};
  // The grid stays inside its non-fixed cells and does not wrap; the hook is not asked.
  QTest::newRow("right at the edge") << QPoint(3, 2) << int(Qt::Key_Right) << QPoint(3, 2) << QStringList{};
  QTest::newRow("up into the fixed row") << QPoint(3, 1) << int(Qt::Key_Up) << QPoint(3, 1) << QStringList{};
  QTest::newRow("left into the fixed column") << QPoint(1, 2) << int(Qt::Key_Left) << QPoint(1, 2) << QStringList{};
  // The hook refuses: no move and no click.
  QTest::newRow("up, refused") << QPoint(2, 2) << int(Qt::Key_Up) << QPoint(2, 2) << QStringList{"may 2,1"};
  QTest::newRow("other key") << QPoint(2, 2) << int(Qt::Key_A) << QPoint(2, 2) << QStringList{};
}

void tst_CustomGrid::keys() {
  QFETCH(QPoint, start);
  QFETCH(int, key);
  QFETCH(QPoint, end);
  QFETCH(QStringList, log);
  TestGrid g;
  g.FocusCell(start.x(), start.y());
  QTest::keyClick(&g, Qt::Key(key));
  QCOMPARE(QPoint(g.Col(), g.Row()), end);
  QCOMPARE(g.Log, log);
}

void tst_CustomGrid::mouse() {
  // Press moves (when the hook allows), release clicks; a refused press clicks not.
  TestGrid g;
  g.show();
  QVERIFY(QTest::qWaitForWindowExposed(&g));
  const QPoint at = g.CellRect(3, 2).center();
  QTest::mousePress(&g, Qt::LeftButton, {}, at);
  QCOMPARE(QPoint(g.Col(), g.Row()), QPoint(3, 2));
  QCOMPARE(g.Log, QStringList{"may 3,2"});
  QTest::mouseRelease(&g, Qt::LeftButton, {}, at);
  QCOMPARE(g.Log, QStringList({"may 3,2", "click 3,2"}));

  g.Log.clear();
  QTest::mouseClick(&g, Qt::LeftButton, {}, g.CellRect(2, 1).center());  // refused
  QTest::mouseClick(&g, Qt::LeftButton, {}, g.CellRect(0, 0).center());  // fixed
  QTest::mouseClick(&g, Qt::RightButton, {}, g.CellRect(1, 1).center());  // not the left button
  QCOMPARE(g.Log, QStringList({"may 2,1", "may 0,0"}));
  QCOMPARE(QPoint(g.Col(), g.Row()), QPoint(3, 2));
}

void tst_CustomGrid::programMoveSendsNoClick() {
  TestGrid g;
  g.FocusCell(2, 1);  // even onto a cell the hook refuses
  QCOMPARE(QPoint(g.Col(), g.Row()), QPoint(2, 1));
  g.FocusCell(9, 9);  // clamped to the grid
  QCOMPARE(QPoint(g.Col(), g.Row()), QPoint(3, 2));
  QVERIFY(g.Log.isEmpty());
}

void tst_CustomGrid::defaultPainting() {
  // Default painting on: fixed cells in the button colour, others in the window
  // colour, the current cell in the highlight; the hook runs for every cell.
  TestGrid g;
  g.FocusCell(2, 2);
  QImage img = g.grab().toImage();
  const QPalette& pal = g.palette();
  QCOMPARE(img.pixel(g.CellRect(0, 1).center()), pal.color(QPalette::Button).rgb());
  QCOMPARE(img.pixel(g.CellRect(1, 0).center()), pal.color(QPalette::Button).rgb());
  QCOMPARE(img.pixel(g.CellRect(1, 1).center()), pal.color(QPalette::Base).rgb());
  QCOMPARE(img.pixel(g.CellRect(2, 2).center()), pal.color(QPalette::Highlight).rgb());
  QCOMPARE(g.DefaultTextColor(2, 2), pal.color(QPalette::HighlightedText));
  QCOMPARE(g.DefaultTextColor(0, 2), pal.color(QPalette::ButtonText));
  QCOMPARE(g.DefaultTextColor(1, 1), pal.color(QPalette::Text));
  QCOMPARE(g.Painted.size(), 12);
  // Off: only the hook paints; the cells show the window colour beneath.
  g.SetDefaultDrawing(false);
  g.Painted.clear();
  img = g.grab().toImage();
  QCOMPARE(img.pixel(g.CellRect(0, 1).center()), pal.color(QPalette::Base).rgb());
  QCOMPARE(img.pixel(g.CellRect(2, 2).center()), pal.color(QPalette::Base).rgb());
  QCOMPARE(g.Painted.size(), 12);
}

void tst_CustomGrid::lineOptions() {
  // Fixed lines lie beside or below a fixed cell, inner lines between non-fixed ones.
  TestGrid g;
  const QRgb line = g.GridLineColor().rgb();
  const QRgb base = g.palette().color(QPalette::Base).rgb();
  const QPoint fixedVert(20, 5);     // between the header cells (0,0) and (1,0)
  const QPoint fixedHorz(25, 10);    // below the header cell (1,0)
  const QPoint beside(20, 15);       // right of the fixed column's cell (0,1)
  const QPoint innerVert(41, 15);    // between (1,1) and (2,1)
  const QPoint innerHorz(25, 21);    // between (1,1) and (1,2)
  auto check = [&](TGridOptions o, QRgb fv, QRgb fh, QRgb iv, QRgb ih) {
    g.SetOptions(o);
    const QImage img = g.grab().toImage();
    QCOMPARE(img.pixel(fixedVert), fv);
    QCOMPARE(img.pixel(beside), fv);
    QCOMPARE(img.pixel(fixedHorz), fh);
    QCOMPARE(img.pixel(innerVert), iv);
    QCOMPARE(img.pixel(innerHorz), ih);
  };
  check(TGridOptions(goFixedVertLine) | goFixedHorzLine | goVertLine | goHorzLine, line, line, line, line);
  check(TGridOptions(goFixedVertLine) | goFixedHorzLine, line, line, base, base);
  check(TGridOptions(goVertLine) | goHorzLine, base, base, line, line);
  check(TGridOptions(), base, base, base, base);
}

void tst_CustomGrid::borderAndSizeHandler() {
  TestGrid g;
  g.show();
  QVERIFY(QTest::qWaitForWindowExposed(&g));
  g.resize(100, 50);
  QTRY_COMPARE(g.LastSize, QSize(100, 50));
  // A single border is two pixels on every side; the cells move in by it.
  g.SetBorderStyle(bsSingle);
  QCOMPARE(g.LastSize, QSize(96, 46));
  QCOMPARE(g.CellRect(0, 0), QRect(2, 2, 20, 10));
  int c = -1, r = -1;
  QVERIFY(!g.MouseToCell(QPoint(1, 1), c, r));
  QVERIFY(g.MouseToCell(QPoint(2, 2), c, r));
  QCOMPARE(QPoint(c, r), QPoint(0, 0));
  QCOMPARE(g.sizeHint(), QSize(83 + 4, 32 + 4));
}

QTEST_MAIN(tst_CustomGrid)
#include "tst_CustomGrid.moc"
