// The coordinate lists: item texts, the rules between indices and degrees, the
// calendar's place, the two label formats and the radio group's look.
#include "CoordinateLists.h"

#include <QtTest>

#include <climits>
#include <cstdlib>
#include <string>

using namespace Location;

namespace {
QByteArray bytes(const std::string& s) { return QByteArray::fromStdString(s); }
// The degree sign as UTF-8 bytes, spelled out so the expectations do not depend on
// the source file's encoding.
const QByteArray deg("\xC2\xB0");
}  // namespace

class TstCoordinateLists : public QObject {
  Q_OBJECT

private slots:
  void listCounts();
  void listItems_data();
  void listItems();
  void itemsOutsideTheListAreEmpty();

  void setPlaceFromLists_data();
  void setPlaceFromLists();
  void listIndicesFromPointer_data();
  void listIndicesFromPointer();
  void pointerToListsAndBackIsTheSamePointer();

  void resolveFallbacks_data();
  void resolveFallbacks();

  void minutesAndHundredths_data();
  void minutesAndHundredths();
  void minutesRoundTripForEveryMinute();

  void calendarPlace_data();
  void calendarPlace();
  void calendarPlaceIsTheNearestFloatEverywhere();
  void southOfEquator_data();
  void southOfEquator();

  void showCoordinates_data();
  void showCoordinates();

  void radioGroup1_data();
  void radioGroup1();
};

void TstCoordinateLists::listCounts() {
  QCOMPARE(ListLat1Items().size(), std::size_t{180});
  QCOMPARE(ListLong1Items().size(), std::size_t{362});
  QCOMPARE(HundredthsItems().size(), std::size_t{100});
  QCOMPARE(MinutesItems().size(), std::size_t{60});
}

void TstCoordinateLists::listItems_data() {
  QTest::addColumn<QByteArray>("list");
  QTest::addColumn<int>("index");
  QTest::addColumn<QByteArray>("text");
  // Each row follows from the lists' numbering: latitude 89 - i north up to 89,
  // i - 90 south from 90; longitude 180 - j west up to 180, j - 181 east from 181.
  QTest::newRow("lat first") << QByteArray("lat1") << 0 << ("89" + deg + "N");
  QTest::newRow("lat 59 is 30N") << QByteArray("lat1") << 59 << ("30" + deg + "N");
  QTest::newRow("lat 80 two digits") << QByteArray("lat1") << 80 << ("09" + deg + "N");
  QTest::newRow("lat 00N") << QByteArray("lat1") << 89 << ("00" + deg + "N");
  QTest::newRow("lat 00S") << QByteArray("lat1") << 90 << ("00" + deg + "S");
  QTest::newRow("lat last") << QByteArray("lat1") << 179 << ("89" + deg + "S");
  QTest::newRow("long first") << QByteArray("long1") << 0 << ("180" + deg + "W");
  QTest::newRow("long 99W") << QByteArray("long1") << 81 << ("99" + deg + "W");
  QTest::newRow("long 05W") << QByteArray("long1") << 175 << ("05" + deg + "W");
  QTest::newRow("long 00W") << QByteArray("long1") << 180 << ("00" + deg + "W");
  QTest::newRow("long 00E") << QByteArray("long1") << 181 << ("00" + deg + "E");
  QTest::newRow("long 18E") << QByteArray("long1") << 199 << ("18" + deg + "E");
  QTest::newRow("long 100E") << QByteArray("long1") << 281 << ("100" + deg + "E");
  QTest::newRow("long last") << QByteArray("long1") << 361 << ("180" + deg + "E");
  QTest::newRow("hundredths 0") << QByteArray("hundredths") << 0 << QByteArray("00");
  QTest::newRow("hundredths 5") << QByteArray("hundredths") << 5 << QByteArray("05");
  QTest::newRow("hundredths 99") << QByteArray("hundredths") << 99 << QByteArray("99");
  QTest::newRow("minutes 0") << QByteArray("minutes") << 0 << QByteArray("00");
  QTest::newRow("minutes 59") << QByteArray("minutes") << 59 << QByteArray("59");
}

void TstCoordinateLists::listItems() {
  QFETCH(QByteArray, list);
  QFETCH(int, index);
  QFETCH(QByteArray, text);
  std::string got;
  std::vector<std::string> all;
  if (list == "lat1") { got = ListLat1Item(index); all = ListLat1Items(); }
  if (list == "long1") { got = ListLong1Item(index); all = ListLong1Items(); }
  if (list == "hundredths") { got = HundredthsItem(index); all = HundredthsItems(); }
  if (list == "minutes") { got = MinutesItem(index); all = MinutesItems(); }
  QCOMPARE(bytes(got), text);
  QCOMPARE(bytes(all.at(static_cast<std::size_t>(index))), text);
}

void TstCoordinateLists::itemsOutsideTheListAreEmpty() {
  for (int i : {-1, 180, 1000, INT_MIN, INT_MAX}) QVERIFY(ListLat1Item(i).empty());
  for (int i : {-1, 362, INT_MIN, INT_MAX}) QVERIFY(ListLong1Item(i).empty());
  for (int i : {-1, 100}) QVERIFY(HundredthsItem(i).empty());
  for (int i : {-1, 60}) QVERIFY(MinutesItem(i).empty());
}

void TstCoordinateLists::setPlaceFromLists_data() {
  QTest::addColumn<int>("i");
  QTest::addColumn<int>("j");
  QTest::addColumn<int>("lat");
  QTest::addColumn<int>("lon");
  // The whole-degree rule: 89 - i / 90 - i, 180 - j / 181 - j.
  QTest::newRow("89N 180W") << 0 << 0 << 89 << 180;
  QTest::newRow("59N 18E") << 30 << 199 << 59 << -18;
  QTest::newRow("00N 00W") << 89 << 180 << 0 << 0;
  QTest::newRow("00S 00E") << 90 << 181 << 0 << 0;
  QTest::newRow("89S 180E") << 179 << 361 << -89 << -180;
  // No item at these indices: the fallback items "00°N" and "00°W".
  QTest::newRow("no lat selection") << -1 << 199 << 0 << -18;
  QTest::newRow("long index -18") << 30 << -18 << 59 << 0;
  QTest::newRow("both past the end") << 180 << 362 << 0 << 0;
}

void TstCoordinateLists::setPlaceFromLists() {
  QFETCH(int, i);
  QFETCH(int, j);
  QFETCH(int, lat);
  QFETCH(int, lon);
  const TPointer p = SetPlaceFromLists(i, j);
  QCOMPARE(p.PointerLat, lat);
  QCOMPARE(p.PointerLong, lon);
}

void TstCoordinateLists::listIndicesFromPointer_data() {
  QTest::addColumn<int>("lat");
  QTest::addColumn<int>("lon");
  QTest::addColumn<int>("i");
  QTest::addColumn<int>("j");
  // The map click's rule, with the map pixels that give each pointer (90 - Y, 180 - X).
  QTest::newRow("59N 18E, pixel 198 31") << 59 << -18 << 30 << 199;
  QTest::newRow("equator row selects 00S") << 0 << 5 << 90 << 175;
  QTest::newRow("column 180 selects 00E") << 10 << 0 << 79 << 181;
  QTest::newRow("left column 180W") << 10 << 180 << 79 << 0;
  QTest::newRow("right column 179E") << 10 << -179 << 79 << 360;
  QTest::newRow("bottom row 89S") << -89 << 0 << 179 << 181;
  QTest::newRow("1N 1W") << 1 << 1 << 88 << 179;
  // The top row has no latitude item: the click takes 89°N.
  QTest::newRow("top row clamps to 89N") << 90 << 0 << 0 << 181;
  QTest::newRow("far out of range") << INT_MAX << INT_MIN << 0 << 361;
  QTest::newRow("far out the other way") << INT_MIN << INT_MAX << 179 << 0;
}

void TstCoordinateLists::listIndicesFromPointer() {
  QFETCH(int, lat);
  QFETCH(int, lon);
  QFETCH(int, i);
  QFETCH(int, j);
  const TDegreeIndices d = ListIndicesFromPointer(TPointer{lat, lon});
  QCOMPARE(d.ListLat1, i);
  QCOMPARE(d.ListLong1, j);
}

void TstCoordinateLists::pointerToListsAndBackIsTheSamePointer() {
  // Every pointer the lists can show survives the map click's rule and the list rule.
  for (int lat = -89; lat <= 89; ++lat)
    for (int lon = -180; lon <= 180; ++lon) {
      const TDegreeIndices d = ListIndicesFromPointer(TPointer{lat, lon});
      QVERIFY(IsListLat1Index(d.ListLat1));
      QVERIFY(IsListLong1Index(d.ListLong1));
      const TPointer back = SetPlaceFromLists(d.ListLat1, d.ListLong1);
      if (back.PointerLat != lat || back.PointerLong != lon)
        QFAIL(qPrintable(QString("pointer %1 %2").arg(lat).arg(lon)));
    }
}

void TstCoordinateLists::resolveFallbacks_data() {
  QTest::addColumn<int>("i");
  QTest::addColumn<int>("j");
  QTest::addColumn<int>("a");
  QTest::addColumn<int>("b");
  QTest::addColumn<int>("ri");
  QTest::addColumn<int>("rj");
  QTest::addColumn<int>("ra");
  QTest::addColumn<int>("rb");
  QTest::newRow("all valid") << 30 << 199 << 20 << 5 << 30 << 199 << 20 << 5;
  QTest::newRow("built-in -18") << 59 << -18 << 0 << 0 << 59 << 180 << 0 << 0;
  QTest::newRow("all past the end") << 180 << 362 << 100 << 100 << 89 << 180 << 0 << 0;
  QTest::newRow("all negative") << -1 << -1 << -1 << -1 << 89 << 180 << 0 << 0;
}

void TstCoordinateLists::resolveFallbacks() {
  QFETCH(int, i);
  QFETCH(int, j);
  QFETCH(int, a);
  QFETCH(int, b);
  QFETCH(int, ri);
  QFETCH(int, rj);
  QFETCH(int, ra);
  QFETCH(int, rb);
  QCOMPARE(ResolvePlaceIndices(TPlaceIndices{i, j, a, b}), (TPlaceIndices{ri, rj, ra, rb}));
}

void TstCoordinateLists::minutesAndHundredths_data() {
  QTest::addColumn<int>("hundredths");
  QTest::addColumn<int>("minutes");
  QTest::addColumn<int>("backToHundredths");
  // m = round(h × 0.6), h = round(m × 1.67).
  QTest::newRow("0") << 0 << 0 << 0;
  QTest::newRow("05 is 3 minutes") << 5 << 3 << 5;  // 3.0; 3 × 1.67 = 5.01
  QTest::newRow("01 shows minute 1, which is 02") << 1 << 1 << 2;  // 0.6; 1.67
  QTest::newRow("20 is 12 minutes") << 20 << 12 << 20;  // 12.0; 20.04
  QTest::newRow("84 shows minute 50") << 84 << 50 << 84;  // 50.4; 83.5 rounds up
  QTest::newRow("99 is 59 minutes") << 99 << 59 << 99;  // 59.4; 98.53
  QTest::newRow("out of list clamps") << 150 << 59 << 99;
  QTest::newRow("negative clamps") << -7 << 0 << 0;
}

void TstCoordinateLists::minutesAndHundredths() {
  QFETCH(int, hundredths);
  QFETCH(int, minutes);
  QFETCH(int, backToHundredths);
  QCOMPARE(MinutesFromHundredths(hundredths), minutes);
  QCOMPARE(HundredthsFromMinutes(minutes), backToHundredths);
}

void TstCoordinateLists::minutesRoundTripForEveryMinute() {
  for (int m = 0; m < kMinutesCount; ++m) {
    const int h = HundredthsFromMinutes(m);
    QVERIFY(IsHundredthsIndex(h));
    QCOMPARE(MinutesFromHundredths(h), m);
  }
  QCOMPARE(HundredthsFromMinutes(50), 84);
  QCOMPARE(HundredthsFromMinutes(1000), 99);
}

void TstCoordinateLists::calendarPlace_data() {
  QTest::addColumn<int>("i");
  QTest::addColumn<int>("j");
  QTest::addColumn<int>("a");
  QTest::addColumn<int>("b");
  QTest::addColumn<float>("latitude");
  QTest::addColumn<float>("longitude");
  // The rule's own worked values: the thousandth sets the hemisphere's sign.
  QTest::newRow("59N.20 18E.05") << 30 << 199 << 20 << 5 << 59.201f << -18.051f;
  QTest::newRow("00N.00 00W.00") << 89 << 180 << 0 << 0 << 0.001f << 0.001f;
  QTest::newRow("00S.00 00E.00") << 90 << 181 << 0 << 0 << -0.001f << -0.001f;
  QTest::newRow("89N.99 180W.99") << 0 << 0 << 99 << 99 << 89.991f << 180.991f;
  QTest::newRow("89S.99 180E.99") << 179 << 361 << 99 << 99 << -89.991f << -180.991f;
  QTest::newRow("00S.50 00E.50") << 90 << 181 << 50 << 50 << -0.501f << -0.501f;
  // The built-in default lines: "59" is 30°N, "-18" no item, so "00°W".
  QTest::newRow("built-in lines") << 59 << -18 << 0 << 0 << 30.001f << 0.001f;
}

void TstCoordinateLists::calendarPlace() {
  QFETCH(int, i);
  QFETCH(int, j);
  QFETCH(int, a);
  QFETCH(int, b);
  QFETCH(float, latitude);
  QFETCH(float, longitude);
  const TCalendarPlace p = CalendarPlace(TPlaceIndices{i, j, a, b});
  // Exact (QCOMPARE on floats would be fuzzy): the place is one rounding of a
  // decimal, as is the float literal.
  QVERIFY2(p.Latitude == latitude, qPrintable(QString::number(p.Latitude, 'g', 9)));
  QVERIFY2(p.Longitude == longitude, qPrintable(QString::number(p.Longitude, 'g', 9)));
}

void TstCoordinateLists::calendarPlaceIsTheNearestFloatEverywhere() {
  // Every selection against the C library's correctly rounded strtof of the decimal
  // text that the labels spell: degrees, hundredths and the extra thousandth.
  for (int i = 0; i < kListLat1Count; ++i)
    for (int a = 0; a < kHundredthsCount; ++a) {
      const TPointer p = SetPlaceFromLists(i, 0);
      const std::string text = std::string(i > 89 ? "-" : "") + std::to_string(std::abs(p.PointerLat)) +
                               "." + HundredthsItem(a) + "1";
      const float want = std::strtof(text.c_str(), nullptr);
      const float got = CalendarPlace(TPlaceIndices{i, 0, a, 0}).Latitude;
      if (got != want) QFAIL(text.c_str());
    }
  for (int j = 0; j < kListLong1Count; ++j)
    for (int b = 0; b < kHundredthsCount; ++b) {
      const TPointer p = SetPlaceFromLists(0, j);
      const std::string text = std::string(j >= 181 ? "-" : "") + std::to_string(std::abs(p.PointerLong)) +
                               "." + HundredthsItem(b) + "1";
      const float want = std::strtof(text.c_str(), nullptr);
      const float got = CalendarPlace(TPlaceIndices{0, j, 0, b}).Longitude;
      if (got != want) QFAIL(text.c_str());
    }
}

void TstCoordinateLists::southOfEquator_data() {
  QTest::addColumn<int>("i");
  QTest::addColumn<int>("a");
  QTest::addColumn<bool>("south");
  // The lists' latitude items: "00°N" is 89, "00°S" 90, "33°S" 123.
  QTest::newRow("00N.00 equator") << 89 << 0 << false;
  QTest::newRow("00S.00 equator too") << 90 << 0 << false;
  QTest::newRow("00S.01") << 90 << 1 << true;
  QTest::newRow("00N.01") << 89 << 1 << false;
  QTest::newRow("33S.87 Sydney") << 123 << 87 << true;
  QTest::newRow("89S.99") << 179 << 99 << true;
  QTest::newRow("59N.20 Stockholm") << 30 << 20 << false;
}

void TstCoordinateLists::southOfEquator() {
  QFETCH(int, i);
  QFETCH(int, a);
  QFETCH(bool, south);
  QCOMPARE(SouthOfEquator(CalendarPlace(TPlaceIndices{i, 180, a, 0})), south);
}

void TstCoordinateLists::showCoordinates_data() {
  QTest::addColumn<int>("i");
  QTest::addColumn<int>("j");
  QTest::addColumn<int>("a");
  QTest::addColumn<int>("b");
  QTest::addColumn<QByteArray>("dec");
  QTest::addColumn<QByteArray>("degmin");
  QTest::addColumn<int>("mLat");
  QTest::addColumn<int>("mLong");
  // Decimal label: items joined by "." and two blanks; minutes label: minutes of the
  // hundredths without leading zero.
  QTest::newRow("59N.20 18E.05") << 30 << 199 << 20 << 5 << ("59" + deg + "N.20  18" + deg + "E.05")
                                 << ("59" + deg + "N" + deg + "12  18" + deg + "E" + deg + "3") << 12 << 3;
  QTest::newRow("00S.00 180E.99") << 90 << 361 << 0 << 99 << ("00" + deg + "S.00  180" + deg + "E.99")
                                  << ("00" + deg + "S" + deg + "0  180" + deg + "E" + deg + "59") << 0 << 59;
  QTest::newRow("minute 50 from 84") << 0 << 0 << 84 << 1 << ("89" + deg + "N.84  180" + deg + "W.01")
                                     << ("89" + deg + "N" + deg + "50  180" + deg + "W" + deg + "1") << 50 << 1;
  // The built-in lines: the longitude list shows its fallback "00°W", and so does the label.
  QTest::newRow("built-in lines") << 59 << -18 << 0 << 0 << ("30" + deg + "N.00  00" + deg + "W.00")
                                  << ("30" + deg + "N" + deg + "0  00" + deg + "W" + deg + "0") << 0 << 0;
}

void TstCoordinateLists::showCoordinates() {
  QFETCH(int, i);
  QFETCH(int, j);
  QFETCH(int, a);
  QFETCH(int, b);
  QFETCH(QByteArray, dec);
  QFETCH(QByteArray, degmin);
  QFETCH(int, mLat);
  QFETCH(int, mLong);
  const TCoordinateLabels l = ShowCoordinates(TPlaceIndices{i, j, a, b});
  QCOMPARE(bytes(l.latlongdec), dec);
  QCOMPARE(bytes(l.latlongdeg), degmin);
  QCOMPARE(l.Listlatdeg, mLat);
  QCOMPARE(l.Listlongdeg, mLong);
  // The Qt window shows these bytes as UTF-8.
  QVERIFY(QString::fromUtf8(l.latlongdec.c_str()).contains(QChar(0x00B0)));
}

void TstCoordinateLists::radioGroup1_data() {
  QTest::addColumn<int>("index");
  QTest::addColumn<bool>("minuteLists");
  QTest::addColumn<uint>("decColour");
  QTest::addColumn<uint>("degColour");
  QTest::newRow("0 decimal") << 0 << false << 0xFFFFFFu << 0xC0C0C0u;
  QTest::newRow("1 degrees, minutes") << 1 << true << 0xC0C0C0u << 0xFFFFFFu;
  QTest::newRow("no selection looks as 0") << -1 << false << 0xFFFFFFu << 0xC0C0C0u;
}

void TstCoordinateLists::radioGroup1() {
  QFETCH(int, index);
  QFETCH(bool, minuteLists);
  QFETCH(uint, decColour);
  QFETCH(uint, degColour);
  const TCoordinateDisplay d = RadioGroup1Display(index);
  QCOMPARE(d.MinuteListsShown, minuteLists);
  QCOMPARE(d.DecimalColour, decColour);
  QCOMPARE(d.DegreesColour, degColour);
}

QTEST_APPLESS_MAIN(TstCoordinateLists)
#include "tst_coordinatelists.moc"
