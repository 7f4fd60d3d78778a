// The time-zone list's texts and its click handler's offset rule.
#include "TimeZoneList.h"

#include <QtTest>

#include <climits>

using namespace Location;

class TstTimeZoneList : public QObject {
  Q_OBJECT

private slots:
  void items_data();
  void items();
  void everyItemStartsWithItsOffset();
  void zoneOffset_data();
  void zoneOffset();
  void utcOffsetText_data();
  void utcOffsetText();
};

void TstTimeZoneList::items_data() {
  QTest::addColumn<int>("index");
  QTest::addColumn<QByteArray>("text");
  // Byte for byte, the blanks at the ends included.
  QTest::newRow("0") << 0 << QByteArray("-12 Pacific Ocean nations ");
  QTest::newRow("3") << 3 << QByteArray("-9  Alaska, Yukon ");
  QTest::newRow("6") << 6 << QByteArray("-6  CST, Central USA, Saskat., Manitoba, Central America ");
  QTest::newRow("12 UTC") << 12 << QByteArray("0   UTC, Britain, Ireland, Portugal, Western Africa ");
  QTest::newRow("13") << 13 << QByteArray("+1  CET, Western Europe, Algeria, Nigeria, Angola ");
  QTest::newRow("20") << 20
                      << QByteArray("+8  China, Hong Kong, Irkutsk (Russia), Philippines, Central "
                                    "Indonesia, Western Australia ");
  QTest::newRow("21 no trailing blank") << 21 << QByteArray("+9  Korea, Japan, Eastern Indonesia, Yakutsk (Russia)");
  QTest::newRow("22 comma blank") << 22 << QByteArray("+10 Papua New Guinea, Eastern Australia, Vladivostok (Russia), ");
  QTest::newRow("24") << 24 << QByteArray("+12 Kamchatka (Russia), Fiji, New Zealand ");
  QTest::newRow("outside") << 25 << QByteArray();
  QTest::newRow("negative") << -1 << QByteArray();
}

void TstTimeZoneList::items() {
  QFETCH(int, index);
  QFETCH(QByteArray, text);
  QCOMPARE(QByteArray::fromStdString(ListBox3Item(index)), text);
}

void TstTimeZoneList::everyItemStartsWithItsOffset() {
  const std::vector<std::string> items = ListBox3Items();
  QCOMPARE(items.size(), std::size_t{25});
  int withoutTrailingBlank = 0;
  for (int i = 0; i < kListBox3Count; ++i) {
    const std::string& s = items[static_cast<std::size_t>(i)];
    const int hours = ZoneHours(i);
    const std::string lead = (hours > 0 ? "+" : "") + std::to_string(hours);
    QVERIFY2(s.rfind(lead + " ", 0) == 0, s.c_str());
    QCOMPARE(s, ListBox3Item(i));
    if (s.back() != ' ') ++withoutTrailingBlank;
  }
  QCOMPARE(withoutTrailingBlank, 1);  // the "+9" entry
  QCOMPARE(ZoneHours(INT_MIN), INT_MIN);  // saturates instead of overflowing
  QCOMPARE(ZoneHours(INT_MAX), INT_MAX - 12);
}

void TstTimeZoneList::zoneOffset_data() {
  QTest::addColumn<int>("index");
  QTest::addColumn<int>("summer");
  QTest::addColumn<double>("half");
  QTest::addColumn<double>("offset");
  QTest::addColumn<QByteArray>("line2");
  // s + (index - 12) + h, and the whole hours cut toward zero.
  QTest::newRow("UTC both clear") << 12 << 0 << 0.0 << 0.0 << QByteArray("0");
  QTest::newRow("+1 with summer") << 13 << 1 << 0.0 << 2.0 << QByteArray("2");
  QTest::newRow("-3 with half") << 9 << 0 << 0.5 << -2.5 << QByteArray("-2");
  QTest::newRow("-4 half is -3:30") << 8 << 0 << 0.5 << -3.5 << QByteArray("-3");
  QTest::newRow("lowest") << 0 << 0 << 0.0 << -12.0 << QByteArray("-12");
  QTest::newRow("lowest with half") << 0 << 0 << 0.5 << -11.5 << QByteArray("-11");
  QTest::newRow("highest") << 24 << 1 << 0.5 << 13.5 << QByteArray("13");
  QTest::newRow("+5 with half") << 17 << 0 << 0.5 << 5.5 << QByteArray("5");
  QTest::newRow("-1 with half") << 11 << 0 << 0.5 << -0.5 << QByteArray("0");
}

void TstTimeZoneList::zoneOffset() {
  QFETCH(int, index);
  QFETCH(int, summer);
  QFETCH(double, half);
  QFETCH(double, offset);
  QFETCH(QByteArray, line2);
  const double got = ZoneOffset(index, summer, half);
  QVERIFY2(got == offset, qPrintable(QString::number(got)));  // halves are exact
  QCOMPARE(QByteArray::fromStdString(WholeHoursText(got)), line2);
}

void TstTimeZoneList::utcOffsetText_data() {
  QTest::addColumn<double>("hours");
  QTest::addColumn<QByteArray>("text");
  QTest::newRow("Stockholm in winter") << 1.0 << QByteArray("UTC+1");
  QTest::newRow("Sydney in summer") << 11.0 << QByteArray("UTC+11");
  QTest::newRow("Kathmandu") << 5.75 << QByteArray("UTC+5:45");
  QTest::newRow("Chatham in summer") << 13.75 << QByteArray("UTC+13:45");
  QTest::newRow("Newfoundland") << -3.5 << QByteArray("UTC-3:30");
  QTest::newRow("Marquesas") << -9.5 << QByteArray("UTC-9:30");
  QTest::newRow("half an hour west") << -0.5 << QByteArray("UTC-0:30");
  QTest::newRow("Greenwich") << 0.0 << QByteArray("UTC+0");
  QTest::newRow("Kiritimati") << 14.0 << QByteArray("UTC+14");
  // A local mean time in seconds rounds to the minute: 0:19:32 of Amsterdam's.
  QTest::newRow("Amsterdam mean time") << (19 * 60 + 32) / 3600.0 << QByteArray("UTC+0:20");
}

void TstTimeZoneList::utcOffsetText() {
  QFETCH(double, hours);
  QFETCH(QByteArray, text);
  QCOMPARE(QByteArray::fromStdString(UtcOffsetText(hours)), text);
}

QTEST_APPLESS_MAIN(TstTimeZoneList)
#include "tst_timezonelist.moc"
