// The world map pointer: pixels to degrees, the readout, the crosshair, the marker
// and its dots, and the map click procedure's decisions.
#include "MapPointer.h"

#include <QtTest>

#include <climits>

using namespace Location;

namespace {
QByteArray bytes(const std::string& s) { return QByteArray::fromStdString(s); }
const QByteArray deg("\xC2\xB0");  // the degree sign, UTF-8
}  // namespace

class TstMapPointer : public QObject {
  Q_OBJECT

private slots:
  void pointerFromPixel_data();
  void pointerFromPixel();
  void readout_data();
  void readout();
  void crosshair();
  void marker_data();
  void marker();
  void dotsStartAroundTheMarker();
  void dotsTravelAndRestart_data();
  void dotsTravelAndRestart();
  void choosePlace_data();
  void choosePlace();
  void choosePlaceFromTheListsKeepsThem();
  void everyMapPixelGivesOneConsistentPlace();
  void extremeArgumentsStayInBounds();
};

void TstMapPointer::pointerFromPixel_data() {
  QTest::addColumn<int>("x");
  QTest::addColumn<int>("y");
  QTest::addColumn<int>("lat");
  QTest::addColumn<int>("lon");
  // PointerLat = 90 - Y, PointerLong = 180 - X (west positive).
  QTest::newRow("198 31 is 59N 18E") << 198 << 31 << 59 << -18;
  QTest::newRow("centre") << 180 << 90 << 0 << 0;
  QTest::newRow("bottom left") << 0 << 179 << -89 << 180;
  QTest::newRow("top right") << 359 << 0 << 90 << -179;
  // Off the map (a drag that left it): the nearest map pixel.
  QTest::newRow("left of the map") << -40 << 31 << 59 << 180;
  QTest::newRow("below the map") << 198 << 500 << -89 << -18;
  QTest::newRow("extremes") << INT_MIN << INT_MAX << -89 << 180;
  QTest::newRow("other extremes") << INT_MAX << INT_MIN << 90 << -179;
}

void TstMapPointer::pointerFromPixel() {
  QFETCH(int, x);
  QFETCH(int, y);
  QFETCH(int, lat);
  QFETCH(int, lon);
  QCOMPARE(PointerFromMapPixel(x, y), (TPointer{lat, lon}));
}

void TstMapPointer::readout_data() {
  QTest::addColumn<int>("lat");
  QTest::addColumn<int>("lon");
  QTest::addColumn<QByteArray>("text");
  QTest::newRow("59N 18E") << 59 << -18 << ("59" + deg + "N  18" + deg + "E");
  QTest::newRow("0 0") << 0 << 0 << ("0" + deg + "  0" + deg);
  QTest::newRow("89S 180W") << -89 << 180 << ("89" + deg + "S  180" + deg + "W");
  QTest::newRow("top row 90N") << 90 << -179 << ("90" + deg + "N  179" + deg + "E");
  QTest::newRow("no leading zeros") << 5 << 7 << ("5" + deg + "N  7" + deg + "W");
  QTest::newRow("lat 0 long west") << 0 << 1 << ("0" + deg + "  1" + deg + "W");
  QTest::newRow("most negative") << INT_MIN << INT_MIN
                                 << ("2147483648" + deg + "S  2147483648" + deg + "E");
}

void TstMapPointer::readout() {
  QFETCH(int, lat);
  QFETCH(int, lon);
  QFETCH(QByteArray, text);
  QCOMPARE(bytes(MapReadout(TPointer{lat, lon})), text);
}

void TstMapPointer::crosshair() {
  // Five pixels on each side of the pointer.
  QCOMPARE(CrosshairAt(198, 31), (TCrosshair{26, 36, 193, 203}));
  QCOMPARE(CrosshairAt(0, 0), (TCrosshair{-5, 5, -5, 5}));
  QCOMPARE(CrosshairAt(1000, -3), (TCrosshair{-5, 5, 354, 364}));
}

void TstMapPointer::marker_data() {
  QTest::addColumn<int>("lat");
  QTest::addColumn<int>("lon");
  QTest::addColumn<int>("left");
  QTest::addColumn<int>("top");
  // Top 88 - PointerLat, left 178 - PointerLong: the 4 × 4 marker's middle on the
  // pointer pixel (pixel 198, 31 for 59N 18E).
  QTest::newRow("59N 18E") << 59 << -18 << 196 << 29;
  QTest::newRow("0 0") << 0 << 0 << 178 << 88;
  QTest::newRow("89S 180E") << -89 << -180 << 358 << 177;
  QTest::newRow("top row marks 89N") << 90 << 0 << 178 << -1;
}

void TstMapPointer::marker() {
  QFETCH(int, lat);
  QFETCH(int, lon);
  QFETCH(int, left);
  QFETCH(int, top);
  QCOMPARE(MarkerAt(TPointer{lat, lon}), (TMarkerRect{left, top, 4, 4}));
}

void TstMapPointer::dotsStartAroundTheMarker() {
  TMarkerDots dots;
  dots.prickvanstTop = 7;  // not touched by the start positions
  const TMarkerRect m{196, 29, 4, 4};
  PlaceDotsAtStart(dots, m);
  QCOMPARE(dots.prickvanstLeft, 191);
  QCOMPARE(dots.prickhogerLeft, 200);
  QCOMPARE(dots.prickuppTop, 24);
  QCOMPARE(dots.pricknerTop, 33);
  QCOMPARE(dots.prickvanstTop, 7);
}

void TstMapPointer::dotsTravelAndRestart_data() {
  QTest::addColumn<QByteArray>("dot");
  QTest::addColumn<int>("nearest");
  QTest::addColumn<int>("farthest");
  // Distances from the marker's edge, once the first restart has happened: left and
  // right 6..101 pixels, up 21..101 above the top, down 1..101 below the bottom.
  QTest::newRow("left") << QByteArray("left") << 6 << 101;
  QTest::newRow("right") << QByteArray("right") << 6 << 101;
  QTest::newRow("up") << QByteArray("up") << 21 << 101;
  QTest::newRow("down") << QByteArray("down") << 1 << 101;
}

void TstMapPointer::dotsTravelAndRestart() {
  QFETCH(QByteArray, dot);
  QFETCH(int, nearest);
  QFETCH(int, farthest);
  const TMarkerRect m{196, 29, 4, 4};
  TMarkerDots dots;
  PlaceDotsAtStart(dots, m);
  auto distance = [&] {
    if (dot == "left") return m.Left - dots.prickvanstLeft;
    if (dot == "right") return dots.prickhogerLeft - (m.Left + m.Width);
    if (dot == "up") return m.Top - dots.prickuppTop;
    return dots.pricknerTop - (m.Top + m.Height);
  };
  // Run past the first restart, then collect one full cycle.
  int lo = INT_MAX, hi = INT_MIN;
  for (int tick = 0; tick < 400; ++tick) {
    MoveMarkerDots(dots, m);
    if (tick >= 200) {
      lo = std::min(lo, distance());
      hi = std::max(hi, distance());
    }
  }
  QCOMPARE(lo, nearest);
  QCOMPARE(hi, farthest);
  // Aligned with the marker's middle.
  QCOMPARE(dots.prickvanstTop, m.Top + 1);
  QCOMPARE(dots.prickhogerTop, m.Top + 1);
  QCOMPARE(dots.prickuppLeft, m.Left + 1);
  QCOMPARE(dots.pricknerLeft, m.Left + 1);
}

void TstMapPointer::choosePlace_data() {
  QTest::addColumn<int>("x");
  QTest::addColumn<int>("y");
  QTest::addColumn<int>("i");
  QTest::addColumn<int>("j");
  QTest::addColumn<int>("lat");
  QTest::addColumn<int>("lon");
  // A click at each pixel, with the hundredths lists at "20" and "05".
  QTest::newRow("59N 18E") << 198 << 31 << 30 << 199 << 59 << -18;
  QTest::newRow("equator row 00S") << 100 << 90 << 90 << 100 << 0 << 80;
  QTest::newRow("column 180 00E") << 180 << 45 << 44 << 181 << 45 << 0;
  QTest::newRow("left column 180W") << 0 << 45 << 44 << 0 << 45 << 180;
  QTest::newRow("right column 179E") << 359 << 45 << 44 << 360 << 45 << -179;
  QTest::newRow("bottom row 89S") << 10 << 179 << 179 << 10 << -89 << 170;
  QTest::newRow("top row takes 89N") << 10 << 0 << 0 << 10 << 89 << 170;
}

void TstMapPointer::choosePlace() {
  QFETCH(int, x);
  QFETCH(int, y);
  QFETCH(int, i);
  QFETCH(int, j);
  QFETCH(int, lat);
  QFETCH(int, lon);
  const TPlaceIndices before{0, 0, 20, 5};
  const TChosenPlace c = ChoosePlace(PointerFromMapPixel(x, y), true, before);
  QCOMPARE(c.Lists, (TPlaceIndices{i, j, 20, 5}));
  QCOMPARE(c.Pointer, (TPointer{lat, lon}));
  QCOMPARE(c.Marker, MarkerAt(c.Pointer));
  QCOMPARE(c.Place, CalendarPlace(c.Lists));
  QCOMPARE(c.Labels, ShowCoordinates(c.Lists));
}

void TstMapPointer::choosePlaceFromTheListsKeepsThem() {
  // The list handlers set the pointer from the lists and clear PointerFromMap.
  const TPlaceIndices lists{30, 199, 20, 5};
  const TChosenPlace c = ChoosePlace(SetPlaceFromLists(30, 199), false, lists);
  QCOMPARE(c.Lists, lists);
  QCOMPARE(c.Pointer, (TPointer{59, -18}));
  QVERIFY(c.Place.Latitude == 59.201f);
  QVERIFY(c.Place.Longitude == -18.051f);
  QCOMPARE(bytes(c.Labels.latlongdec), ("59" + deg + "N.20  18" + deg + "E.05"));
  // A list without selection (index -18) shows and computes with its fallback item.
  const TChosenPlace d = ChoosePlace(SetPlaceFromLists(59, -18), false, TPlaceIndices{59, -18, 0, 0});
  QCOMPARE(d.Lists, (TPlaceIndices{59, kListLong1Fallback, 0, 0}));
  QCOMPARE(d.Pointer, (TPointer{30, 0}));
  QVERIFY(d.Place.Longitude == 0.001f);
  QCOMPARE(bytes(d.Labels.latlongdec), ("30" + deg + "N.00  00" + deg + "W.00"));
}

void TstMapPointer::everyMapPixelGivesOneConsistentPlace() {
  for (int y = 0; y < kMapHeight; ++y)
    for (int x = 0; x < kMapWidth; ++x) {
      const TPointer p = PointerFromMapPixel(x, y);
      const TChosenPlace c = ChoosePlace(p, true, TPlaceIndices{});
      // The lists show the pointer (the top row's 90 as 89) and the marker sits on
      // the pixel (one row lower on the top row).
      QVERIFY(IsListLat1Index(c.Lists.ListLat1) && IsListLong1Index(c.Lists.ListLong1));
      QCOMPARE(c.Pointer, ClampPointerToLists(p));
      QCOMPARE(c.Marker.Left + 2, x);
      QCOMPARE(c.Marker.Top + 2, y == 0 ? 1 : y);
    }
}

void TstMapPointer::extremeArgumentsStayInBounds() {
  // No argument overflows the arithmetic; a dot far away restarts next to the marker.
  const TMarkerRect m{196, 29, 4, 4};
  TMarkerDots dots{INT_MIN, INT_MIN, INT_MAX, INT_MAX, INT_MIN, INT_MIN, INT_MAX, INT_MAX};
  MoveMarkerDots(dots, m);
  QCOMPARE(dots.prickvanstLeft, m.Left - 6);
  QCOMPARE(dots.prickhogerLeft, m.Left + m.Width + 6);
  QCOMPARE(dots.prickuppTop, m.Top - 21);
  QCOMPARE(dots.pricknerTop, m.Top + m.Height + 1);
  TMarkerDots far;
  MoveMarkerDots(far, TMarkerRect{INT_MIN, INT_MAX, INT_MAX, INT_MIN});
  PlaceDotsAtStart(far, TMarkerRect{INT_MAX, INT_MIN, INT_MAX, INT_MAX});
  QCOMPARE(MarkerAt(TPointer{INT_MIN, INT_MAX}), (TMarkerRect{-2, 177, 4, 4}));
}

QTEST_APPLESS_MAIN(TstMapPointer)
#include "tst_mappointer.moc"
