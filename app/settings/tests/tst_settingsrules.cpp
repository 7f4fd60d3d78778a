// The meaning of the settings lines: the number rule, the start-up states, the
// zone handler's offset and the handlers' line writes.
#include "SettingsRules.h"

#include "CoordinateLists.h"
#include "TimeZoneList.h"

#include <QtTest>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <random>

using namespace Settings;

namespace {

/// The built-in lines with some replaced: {line, text} pairs.
TLineStore linesWith(const QList<QPair<int, QByteArray>>& Changes) {
  TLineStore store;
  for (const auto& c : Changes) store.SetLine(c.first, c.second.toStdString());
  return store;
}

// Builds a store from exactly the given lines, with none of the built-in ones filled in: a list of
// five gives a file of five lines, and an empty list an empty file.
TLineStore fromList(const QByteArrayList& Lines) {
  std::vector<std::string> v;
  // The length is passed along, so a text with a NUL byte is not cut there and bytes above 0x7F
  // arrive unchanged.
  for (const QByteArray& l : Lines) v.emplace_back(l.constData(), static_cast<std::size_t>(l.size()));
  return TLineStore(std::move(v));
}

// Reduces the faults to their line numbers, counted from 0, in the order they were reported.
// Comparing the result with a list therefore checks the order and the absence of repeats as well
// as the lines themselves.
QList<int> faultLines(const TStartupState& S) {
  QList<int> lines;
  for (const TLineFault& f : S.Faults) lines << f.Line;
  return lines;
}

}  // namespace

// The tests call the rules as plain functions on stores held in memory, so no settings file is
// read or written. StartupState works out a state from the lines; RunStartup does so too and also
// lets the zone handler write back into the store, so tests of written lines use it or the Write
// functions.
class TstSettingsRules : public QObject {
  Q_OBJECT

private slots:
  // Qt Test runs the slot with the suffix _data first and then calls the slot of the same name
  // once for each row, so the two must keep these matching names.
  void parseNumber_data();
  void parseNumber();
  void numberTextHasNoLeadingZeros();

  void startupFromTheBuiltInLines();
  void hoursLines_data();
  void hoursLines();
  void startupOffset_data();
  void startupOffset();
  void startupFlags_data();
  void startupFlags();
  void startupPlace_data();
  void startupPlace();
  void startupWritesWhatTheHandlersWrite();

  void writeTimeZoneLines_data();
  void writeTimeZoneLines();
  void checkBoxHandlersWriteTheirLines();
  void startupWithoutTheOptionLinesWritesNothing();
  void placeLinesAreWrittenWithoutLeadingZeros();

  void describeFault_data();
  void describeFault();

  void damagedLinesNeverLeaveTheLists();
};

void TstSettingsRules::parseNumber_data() {
  QTest::addColumn<QByteArray>("text");
  QTest::addColumn<bool>("isNumber");
  QTest::addColumn<int>("value");
  // An optional minus sign and decimal digits within 32-bit signed; nothing else.
  QTest::newRow("12") << QByteArray("12") << true << 12;
  // Leading zeros do not switch to octal: 007 is 7, and a line such as "05" counts as 5.
  QTest::newRow("leading zeros 007") << QByteArray("007") << true << 7;
  QTest::newRow("00") << QByteArray("00") << true << 0;
  QTest::newRow("-18") << QByteArray("-18") << true << -18;
  QTest::newRow("-0") << QByteArray("-0") << true << 0;
  // The lowest number has no positive counterpart in 32 bits, so reading the digits as a positive
  // 32-bit value and negating it afterwards would lose this row.
  QTest::newRow("lowest") << QByteArray("-2147483648") << true << INT_MIN;
  QTest::newRow("highest") << QByteArray("2147483647") << true << INT_MAX;
  // The limit is on the value, not on the count of digits: 24 characters are accepted because they
  // amount to 42.
  QTest::newRow("many leading zeros") << QByteArray("000000000000000000000042") << true << 42;
  QTest::newRow("one past the highest") << QByteArray("2147483648") << false << 0;
  QTest::newRow("one past the lowest") << QByteArray("-2147483649") << false << 0;
  // This overflows 64 bits as well, so a check made after adding up the digits in a 64-bit integer
  // would come too late.
  QTest::newRow("twenty digits") << QByteArray("99999999999999999999") << false << 0;
  QTest::newRow("empty") << QByteArray("") << false << 0;
  QTest::newRow("minus alone") << QByteArray("-") << false << 0;
  QTest::newRow("leading blank") << QByteArray(" 12") << false << 0;
  QTest::newRow("trailing blank") << QByteArray("12 ") << false << 0;
  QTest::newRow("plus sign") << QByteArray("+3") << false << 0;
  QTest::newRow("exponent") << QByteArray("1e3") << false << 0;
  QTest::newRow("hex") << QByteArray("0x1F") << false << 0;
  QTest::newRow("decimal point") << QByteArray("0.5") << false << 0;
  QTest::newRow("two minus signs") << QByteArray("--1") << false << 0;
  QTest::newRow("minus inside") << QByteArray("1-2") << false << 0;
  QTest::newRow("tab") << QByteArray("\t1") << false << 0;
  // 0xB2 is a superscript two in Latin-1. Digits are the ASCII ones 0 to 9, whatever a wider
  // character test would say.
  QTest::newRow("Latin-1 byte") << QByteArray("1\xB2") << false << 0;
  // The literal is split because "\02" would be read as one octal escape, giving two bytes instead
  // of three. The length 3 is needed since the constructor would otherwise stop at the NUL and
  // leave "1", which is a number.
  QTest::newRow("NUL inside") << QByteArray("1\0" "2", 3) << false << 0;
}

void TstSettingsRules::parseNumber() {
  QFETCH(QByteArray, text);
  QFETCH(bool, isNumber);
  QFETCH(int, value);
  const std::optional<std::int32_t> n =
      ParseNumber(std::string_view(text.constData(), static_cast<std::size_t>(text.size())));
  QCOMPARE(n.has_value(), isNumber);
  // The value is looked at just for numbers; the 0 in the rows that are refused fills the column
  // and is not a result.
  if (isNumber) QCOMPARE(*n, value);
}

// The counterpart of ParseNumber: the text depends on the value alone, so "007" read and written
// again becomes "7".
void TstSettingsRules::numberTextHasNoLeadingZeros() {
  QCOMPARE(NumberText(0), std::string("0"));
  QCOMPARE(NumberText(-12), std::string("-12"));
  QCOMPARE(NumberText(199), std::string("199"));
}

void TstSettingsRules::startupFromTheBuiltInLines() {
  // No file: the built-in lines. "59" selects 30°N; "-18" is no index of the
  // longitude list, which falls back to "00°W"; the offset is lines 2 + 4 = 1 hour
  // while the zone list shows the UTC entry (no box runs the zone handler).
  const TStartupState s = StartupState(TLineStore());
  QCOMPARE(s.ListLat1Line, std::optional<int>(59));
  // An empty optional says that the line gave no usable item. The item shown instead appears in
  // Lists below, as 180, so the two fields together tell a chosen item from a fallback.
  QCOMPARE(s.ListLong1Line, std::optional<int>());
  QCOMPARE(s.ListLat2Line, std::optional<int>(0));
  QCOMPARE(s.ListLong2Line, std::optional<int>(0));
  QCOMPARE(s.Lists, (Location::TPlaceIndices{59, 180, 0, 0}));
  QCOMPARE(s.ListBox3Line, std::optional<int>(12));
  QCOMPARE(s.ListBox3, 12);
  QCOMPARE(s.TimeOffsetOfLines, 1.0);
  QCOMPARE(s.TimeOffset, 1.0);
  QVERIFY(!s.Checksommar && !s.Checkfiske && !s.Check05 && !s.CheckStart);
  QVERIFY(s.StartOfWeekSunday);
  QCOMPARE(s.RadioGroup1, 0);
  // Item 59 of the latitude list stands for 89 - 59 = 30 degrees north, and item 180 of the
  // longitude list for 0 degrees.
  QCOMPARE(s.Pointer, (Location::TPointer{30, 0}));
  // The suffix f matters: the place is held in single precision, and 30.001 as a double is a
  // different number, so an exact comparison with it would fail.
  QVERIFY(s.Place.Latitude == 30.001f);
  QVERIFY(s.Place.Longitude == 0.001f);
  // The size is checked before the element is read; QCOMPARE leaves the test on failure, so
  // Faults[0] is not reached when the list is empty.
  QCOMPARE(s.Faults.size(), std::size_t{1});
  QCOMPARE(s.Faults[0], (TLineFault{1, TLineFaultKind::OutsideList, "-18"}));
  QVERIFY(!s.PlaceFromLines);
  // The two flags are independent: the bad longitude line spoils the place but has no part in the
  // offset.
  QVERIFY(s.OffsetFromLines);
  // StartupTimeOffset is the short way to the same offset and has to agree with the TimeOffset
  // field of the full state.
  QCOMPARE(StartupTimeOffset(TLineStore()), 1.0);
}

void TstSettingsRules::hoursLines_data() {
  // The text of line 2 or line 4 (one rule for both), the hours it counts and its
  // fault (-1: none). Whole numbers count as written up to 1000 hours either way;
  // beyond that, or no number at all, 0 hours and a fault.
  QTest::addColumn<QByteArray>("text");
  QTest::addColumn<int>("hours");
  QTest::addColumn<int>("fault");
  const int none = -1, notANumber = int(TLineFaultKind::NotANumber), beyond = int(TLineFaultKind::OutsideRange);
  QTest::newRow("what the handlers write: 1") << QByteArray("1") << 1 << none;
  QTest::newRow("what the handlers write: -12") << QByteArray("-12") << -12 << none;
  QTest::newRow("14: UTC+14") << QByteArray("14") << 14 << none;
  QTest::newRow("-13") << QByteArray("-13") << -13 << none;
  QTest::newRow("2") << QByteArray("2") << 2 << none;
  QTest::newRow("leading zeros: 007") << QByteArray("007") << 7 << none;
  QTest::newRow("-0") << QByteArray("-0") << 0 << none;
  QTest::newRow("the limit: 1000") << QByteArray("1000") << 1000 << none;
  QTest::newRow("the limit: -1000") << QByteArray("-1000") << -1000 << none;
  QTest::newRow("beyond: 1001") << QByteArray("1001") << 0 << beyond;
  QTest::newRow("beyond: -1001") << QByteArray("-1001") << 0 << beyond;
  // This one still parses as a 32-bit number and is then refused for its size, so its fault is
  // OutsideRange. One more, in the row for 33 bits below, does not parse and is reported as
  // NotANumber.
  QTest::newRow("beyond: the largest 32-bit number") << QByteArray("2147483647") << 0 << beyond;
  QTest::newRow("beyond: the smallest 32-bit number") << QByteArray("-2147483648") << 0 << beyond;
  QTest::newRow("no number: 33 bits") << QByteArray("2147483648") << 0 << notANumber;
  QTest::newRow("no number: empty") << QByteArray("") << 0 << notANumber;
  QTest::newRow("no number: +1") << QByteArray("+1") << 0 << notANumber;
  QTest::newRow("no number: 1.5") << QByteArray("1.5") << 0 << notANumber;
  QTest::newRow("no number: a blank") << QByteArray(" 1") << 0 << notANumber;
}

void TstSettingsRules::hoursLines() {
  QFETCH(QByteArray, text);
  QFETCH(int, hours);
  QFETCH(int, fault);
  for (const int line : {kLineOffsetHours, kLineSummerTime}) {
    // The built-in lines otherwise: line 2 "1", line 4 "0".
    const TLineStore store = linesWith({{line, text}});
    // The line that was not replaced, read to show that a bad text in one line leaves the other's
    // hours alone.
    const int other = line == kLineOffsetHours ? SummerHourOf(store) : OffsetHoursOf(store);
    QCOMPARE(line == kLineOffsetHours ? OffsetHoursOf(store) : SummerHourOf(store), hours);
    QCOMPARE(other, line == kLineOffsetHours ? 0 : 1);
    // The start-up's offset before any box runs is the sum of the two lines.
    const TStartupState s = StartupState(store);
    QCOMPARE(s.TimeOffsetOfLines, double(hours + other));
    const auto f = std::find_if(s.Faults.begin(), s.Faults.end(),
                                [line](const TLineFault& x) { return x.Line == line; });
    QCOMPARE(f == s.Faults.end() ? -1 : int(f->Kind), fault);
  }
}

void TstSettingsRules::startupOffset_data() {
  QTest::addColumn<QByteArrayList>("lines");
  QTest::addColumn<double>("step4");
  QTest::addColumn<double>("offset");
  QTest::addColumn<int>("listBox3");
  QTest::addColumn<bool>("fromLines");
  QTest::addColumn<QList<int>>("faults");
  // Lines 0..11; place lines valid throughout. Expected offsets from the rules: step 4
  // is line 2 + line 4; a ticked box recomputes s + (index - 12) + h.
  const QByteArray p0 = "30", p1 = "199";
  QTest::newRow("both boxes clear: UTC") << QByteArrayList{p0, p1, "0", "12", "0", "0", "0", "0", "0", "0", "0", "0"}
                                         << 0.0 << 0.0 << 12 << true << QList<int>{};
  QTest::newRow("stale line 2 kept when no box ticks")
      << QByteArrayList{p0, p1, "5", "12", "0", "0", "0", "0", "0", "0", "0", "0"} << 5.0 << 5.0 << 12 << true
      << QList<int>{};
  QTest::newRow("summer time recomputes: +1 and summer")
      << QByteArrayList{p0, p1, "7", "13", "1", "0", "0", "0", "0", "0", "0", "0"} << 8.0 << 2.0 << 13 << true
      << QList<int>{};
  // The half hour is missing from the first sum, which is -3 + 0; the handler then gives 0 + (9 -
  // 12) + 0.5 = -2.5.
  QTest::newRow("half hour west: -3 and half")
      << QByteArrayList{p0, p1, "-3", "9", "0", "0", "0.5", "0", "0", "0", "0", "0"} << -3.0 << -2.5 << 9 << true
      << QList<int>{};
  QTest::newRow("both boxes: highest")
      << QByteArrayList{p0, p1, "13", "24", "1", "0", "0.5", "0", "0", "0", "0", "0"} << 14.0 << 13.5 << 24 << true
      << QList<int>{};
  QTest::newRow("lowest with half")
      << QByteArrayList{p0, p1, "-11", "0", "0", "0", "0.5", "0", "0", "0", "0", "0"} << -11.0 << -11.5 << 0 << true
      << QList<int>{};
  QTest::newRow("line 6 \"1\" adds the half hour with Check05 clear")
      << QByteArrayList{p0, p1, "1", "12", "1", "0", "1", "0", "0", "0", "0", "0"} << 2.0 << 1.5 << 12 << true
      << QList<int>{};
  QTest::newRow("line 6 \"1\" without a box changes nothing")
      << QByteArrayList{p0, p1, "3", "15", "0", "0", "1", "0", "0", "0", "0", "0"} << 3.0 << 3.0 << 15 << true
      << QList<int>{};
  QTest::newRow("line 4 \"01\" counts as a summer hour, box clear")
      << QByteArrayList{p0, p1, "2", "14", "01", "0", "0", "0", "0", "0", "0", "0"} << 3.0 << 3.0 << 14 << true
      << QList<int>{};
  // Now the half-hour box starts the handler, which takes "01" as the number 1: 1 + (14 - 12) +
  // 0.5 = 3.5.
  QTest::newRow("line 4 \"01\" and the half hour box")
      << QByteArrayList{p0, p1, "2", "14", "01", "0", "0.5", "0", "0", "0", "0", "0"} << 3.0 << 3.5 << 14 << true
      << QList<int>{};
  // Damaged lines.
  QTest::newRow("line 2 empty counts 0")
      << QByteArrayList{p0, p1, "", "12", "0", "0", "0", "0", "0", "0", "0", "0"} << 0.0 << 0.0 << 12 << false
      << QList<int>{2};
  QTest::newRow("line 2 no number counts 0")
      << QByteArrayList{p0, p1, "one", "12", "0", "0", "0", "0", "0", "0", "0", "0"} << 0.0 << 0.0 << 12 << false
      << QList<int>{2};
  QTest::newRow("line 2 beyond 1000 counts 0")
      << QByteArrayList{p0, p1, "2147483647", "12", "0", "0", "0", "0", "0", "0", "0", "0"} << 0.0 << 0.0 << 12
      << false << QList<int>{2};
  QTest::newRow("line 2 damaged but recomputed")
      << QByteArrayList{p0, p1, "x", "13", "1", "0", "0", "0", "0", "0", "0", "0"} << 1.0 << 2.0 << 13 << true
      << QList<int>{2};
  // Lines 2 and 4 as written beyond what the handlers write.
  QTest::newRow("line 2 \"14\": UTC+14")
      << QByteArrayList{p0, p1, "14", "24", "0", "0", "0", "0", "0", "0", "0", "0"} << 14.0 << 14.0 << 24 << true
      << QList<int>{};
  QTest::newRow("line 4 \"2\": two summer hours, box clear")
      << QByteArrayList{p0, p1, "3", "15", "2", "0", "0", "0", "0", "0", "0", "0"} << 5.0 << 5.0 << 15 << true
      << QList<int>{};
  QTest::newRow("line 4 \"2\" in the zone handler: 2 + 3 + 0.5")
      << QByteArrayList{p0, p1, "3", "15", "2", "0", "0.5", "0", "0", "0", "0", "0"} << 5.0 << 5.5 << 15 << true
      << QList<int>{};
  // Here the bad line does take part: "yes" counts 0 in the handler, 0 + (15 - 12) + 0.5 = 3.5, so
  // fromLines is false.
  QTest::newRow("line 4 no number in the zone handler")
      << QByteArrayList{p0, p1, "3", "15", "yes", "0", "0.5", "0", "0", "0", "0", "0"} << 3.0 << 3.5 << 15 << false
      << QList<int>{4};
  QTest::newRow("line 3 outside the zone list selects UTC")
      << QByteArrayList{p0, p1, "1", "25", "1", "0", "0", "0", "0", "0", "0", "0"} << 2.0 << 1.0 << 12 << false
      << QList<int>{3};
  QTest::newRow("line 3 outside, no box: offset from lines 2 and 4")
      << QByteArrayList{p0, p1, "4", "-1", "0", "0", "0", "0", "0", "0", "0", "0"} << 4.0 << 4.0 << 12 << true
      << QList<int>{3};
  QTest::newRow("short file: line 6 missing is no half hour")
      << QByteArrayList{p0, p1, "0", "13", "1"} << 1.0 << 2.0 << 13 << false << QList<int>{6, 7, 8};
  QTest::newRow("empty line 6 with summer time")
      << QByteArrayList{p0, p1, "0", "12", "1", "0", "", "0", "0", "0", "0", "0"} << 1.0 << 1.0 << 12 << false
      << QList<int>{6};
  QTest::newRow("empty file") << QByteArrayList{} << 0.0 << 0.0 << 12 << false
                              << QList<int>{0, 1, 2, 3, 4, 6, 7, 8};
}

void TstSettingsRules::startupOffset() {
  QFETCH(QByteArrayList, lines);
  QFETCH(double, step4);
  QFETCH(double, offset);
  QFETCH(int, listBox3);
  QFETCH(bool, fromLines);
  QFETCH(QList<int>, faults);
  const TStartupState s = StartupState(fromList(lines));
  // Exact: whole and half hours.
  QVERIFY2(s.TimeOffsetOfLines == step4, qPrintable(QString::number(s.TimeOffsetOfLines)));
  QVERIFY2(s.TimeOffset == offset, qPrintable(QString::number(s.TimeOffset)));
  // The store is built anew from the same lines, so the short way is tested on the same input and
  // not on a result of the first call.
  QCOMPARE(StartupTimeOffset(fromList(lines)), offset);
  QCOMPARE(s.ListBox3, listBox3);
  QCOMPARE(s.OffsetFromLines, fromLines);
  QCOMPARE(faultLines(s), faults);
}

// A row replaces one line and names, in the column flag, the field of the state to look at; the
// other lines stay built-in. No flag text is a fault: what does not match exactly falls to the
// other choice.
void TstSettingsRules::startupFlags_data() {
  QTest::addColumn<int>("line");
  QTest::addColumn<QByteArray>("text");
  QTest::addColumn<QByteArray>("flag");
  QTest::addColumn<bool>("on");
  // Exact text, case and blanks included.
  QTest::newRow("week 0 Sunday") << 9 << QByteArray("0") << QByteArray("sunday") << true;
  QTest::newRow("week 1 Monday") << 9 << QByteArray("1") << QByteArray("sunday") << false;
  QTest::newRow("week 00 Monday") << 9 << QByteArray("00") << QByteArray("sunday") << false;
  QTest::newRow("week blank 0 Monday") << 9 << QByteArray(" 0") << QByteArray("sunday") << false;
  QTest::newRow("week empty Monday") << 9 << QByteArray("") << QByteArray("sunday") << false;
  QTest::newRow("start hidden 1") << 10 << QByteArray("1") << QByteArray("start") << true;
  QTest::newRow("start hidden 1 blank") << 10 << QByteArray("1 ") << QByteArray("start") << false;
  QTest::newRow("start hidden 0") << 10 << QByteArray("0") << QByteArray("start") << false;
  QTest::newRow("coordinates 1") << 11 << QByteArray("1") << QByteArray("radio") << true;
  QTest::newRow("coordinates 01") << 11 << QByteArray("01") << QByteArray("radio") << false;
  QTest::newRow("coordinates 2") << 11 << QByteArray("2") << QByteArray("radio") << false;
  QTest::newRow("fish days 1") << 5 << QByteArray("1") << QByteArray("fish") << true;
  QTest::newRow("fish days yes") << 5 << QByteArray("yes") << QByteArray("fish") << false;
  QTest::newRow("summer 1") << 4 << QByteArray("1") << QByteArray("summer") << true;
  // The flag is off although the same text counts as one summer hour in the offset; the rows on
  // "01" in startupOffset_data show the other side.
  QTest::newRow("summer 01") << 4 << QByteArray("01") << QByteArray("summer") << false;
  QTest::newRow("half 0.5") << 6 << QByteArray("0.5") << QByteArray("half") << true;
  QTest::newRow("half 0.50") << 6 << QByteArray("0.50") << QByteArray("half") << false;
  QTest::newRow("half 0,5") << 6 << QByteArray("0,5") << QByteArray("half") << false;
  QTest::newRow("precise 1") << 12 << QByteArray("1") << QByteArray("precise") << true;
  QTest::newRow("precise 0") << 12 << QByteArray("0") << QByteArray("precise") << false;
  QTest::newRow("precise damaged") << 12 << QByteArray("1\xff") << QByteArray("precise") << false;
  QTest::newRow("precise TRUE") << 12 << QByteArray("TRUE") << QByteArray("precise") << false;
  QTest::newRow("system zone 1") << 13 << QByteArray("1") << QByteArray("zone") << true;
  QTest::newRow("system zone 1 blank") << 13 << QByteArray("1 ") << QByteArray("zone") << false;
  QTest::newRow("system zone empty") << 13 << QByteArray("") << QByteArray("zone") << false;
}

void TstSettingsRules::startupFlags() {
  QFETCH(int, line);
  QFETCH(QByteArray, text);
  QFETCH(QByteArray, flag);
  QFETCH(bool, on);
  const TStartupState s = StartupState(linesWith({{line, text}}));
  // A flag name without a branch below leaves this false, and a row expecting "off" would then
  // pass without testing its field. A new name in the data needs its branch here.
  bool got = false;
  if (flag == "sunday") got = s.StartOfWeekSunday;
  if (flag == "start") got = s.CheckStart;
  if (flag == "radio") got = s.RadioGroup1 == 1;
  if (flag == "fish") got = s.Checkfiske;
  if (flag == "summer") got = s.Checksommar;
  if (flag == "half") got = s.Check05;
  if (flag == "precise") got = s.PreciseTimes;
  if (flag == "zone") got = s.SystemTimeZone;
  QCOMPARE(got, on);
}

void TstSettingsRules::startupPlace_data() {
  QTest::addColumn<QByteArray>("l0");
  QTest::addColumn<QByteArray>("l1");
  QTest::addColumn<QByteArray>("l7");
  QTest::addColumn<QByteArray>("l8");
  QTest::addColumn<int>("i");
  QTest::addColumn<int>("j");
  QTest::addColumn<int>("a");
  QTest::addColumn<int>("b");
  QTest::addColumn<bool>("fromLines");
  // Which list items the lines select; the place those items give is the coordinate
  // lists' rule, tested with its table in tst_coordinatelists.
  QTest::newRow("59N.20 18E.05") << QByteArray("30") << QByteArray("199") << QByteArray("20")
                                 << QByteArray("05") << 30 << 199 << 20 << 5 << true;
  // Zero degrees occurs twice in both lists. Items 90 and 181 are the south and east zeros,
  // distinct from the fallback items 89 and 180, so a valid zero is not mistaken for a fallback.
  QTest::newRow("00S 00E") << QByteArray("90") << QByteArray("181") << QByteArray("0")
                           << QByteArray("0") << 90 << 181 << 0 << 0 << true;
  // Damaged: each list without a usable line selects its fallback item.
  QTest::newRow("lat past the end") << QByteArray("180") << QByteArray("199") << QByteArray("20")
                                    << QByteArray("05") << 89 << 199 << 20 << 5 << false;
  // Both ways to miss a list of 0..99: a text that is no number and a number one past the end. The
  // two degree lines are good and keep their items, yet one bad line is enough to make fromLines
  // false.
  QTest::newRow("hundredths no numbers") << QByteArray("30") << QByteArray("199") << QByteArray("x")
                                         << QByteArray("100") << 30 << 199 << 0 << 0 << false;
  QTest::newRow("everything empty") << QByteArray("") << QByteArray("") << QByteArray("")
                                    << QByteArray("") << 89 << 180 << 0 << 0 << false;
}

void TstSettingsRules::startupPlace() {
  QFETCH(QByteArray, l0);
  QFETCH(QByteArray, l1);
  QFETCH(QByteArray, l7);
  QFETCH(QByteArray, l8);
  QFETCH(int, i);
  QFETCH(int, j);
  QFETCH(int, a);
  QFETCH(int, b);
  QFETCH(bool, fromLines);
  const TStartupState s = StartupState(linesWith({{0, l0}, {1, l1}, {7, l7}, {8, l8}}));
  QCOMPARE(s.Lists, (Location::TPlaceIndices{i, j, a, b}));
  // Pointer and place are what the location rules give for those items.
  QCOMPARE(s.Pointer, Location::SetPlaceFromLists(i, j));
  // Compared exactly: both sides come from the same calculation on the same items, so no tolerance
  // is needed.
  QVERIFY(s.Place == Location::CalendarPlace(s.Lists));
  QCOMPARE(s.PlaceFromLines, fromLines);
}

void TstSettingsRules::startupWritesWhatTheHandlersWrite() {
  // Summer time ticks: the zone handler rewrites lines 2 and 3.
  TLineStore store = fromList({"30", "199", "7", "13", "1", "1", "0", "05", "5", "0", "1", "1"});
  const TStartupState s = RunStartup(store);
  QCOMPARE(s.TimeOffset, 2.0);
  QCOMPARE(store.Line(2), std::string("2"));
  QCOMPARE(store.Line(3), std::string("13"));
  // The place lines are the map click procedure's to write: untouched here.
  QCOMPARE(store.Line(7), std::string("05"));
  QCOMPARE(store.Count(), 12);

  // A zone index outside the list comes back as the UTC entry.
  TLineStore damaged = fromList({"30", "199", "7", "99", "1", "0", "0.5", "0", "0", "0", "0", "0"});
  QCOMPARE(RunStartup(damaged).TimeOffset, 1.5);
  QCOMPARE(damaged.Line(2), std::string("1"));
  QCOMPARE(damaged.Line(3), std::string("12"));

  // No box ticks: nothing is written.
  TLineStore quiet;
  RunStartup(quiet);
  QCOMPARE(quiet, TLineStore());

  // A short file stays short: the zone handler's writes to missing lines are lost.
  TLineStore shortFile = fromList({"30", "199", "0", "13", "1"});
  QCOMPARE(RunStartup(shortFile).TimeOffset, 2.0);
  QCOMPARE(shortFile.Count(), 5);
  QCOMPARE(shortFile.Line(2), std::string("2"));
}


void TstSettingsRules::writeTimeZoneLines_data() {
  QTest::addColumn<int>("index");
  QTest::addColumn<QByteArray>("line4");
  QTest::addColumn<QByteArray>("line6");
  QTest::addColumn<double>("offset");
  QTest::addColumn<QByteArray>("line2");
  QTest::addColumn<QByteArray>("line3");
  // s + (index - 12) + h, h = 0.5 unless line 6 is "0" (or empty). The offset of
  // each zone and its whole-hour text are the zone list's rule, with its table in
  // tst_timezonelist; these rows pin how the lines are read and written.
  QTest::newRow("UTC both clear") << 12 << QByteArray("0") << QByteArray("0") << 0.0 << QByteArray("0")
                                  << QByteArray("12");
  QTest::newRow("+1 and summer is 2") << 13 << QByteArray("1") << QByteArray("0") << 2.0 << QByteArray("2")
                                      << QByteArray("13");
  QTest::newRow("-3 and half is -2.5") << 9 << QByteArray("0") << QByteArray("0.5") << -2.5 << QByteArray("-2")
                                       << QByteArray("9");
  QTest::newRow("line 6 digit 1 adds half") << 12 << QByteArray("0") << QByteArray("1") << 0.5 << QByteArray("0")
                                            << QByteArray("12");
  QTest::newRow("line 6 0.50 adds half") << 14 << QByteArray("0") << QByteArray("0.50") << 2.5
                                         << QByteArray("2") << QByteArray("14");
  QTest::newRow("line 6 empty adds none") << 14 << QByteArray("0") << QByteArray("") << 2.0 << QByteArray("2")
                                          << QByteArray("14");
  QTest::newRow("line 4 not a number is 0") << 14 << QByteArray("on") << QByteArray("0") << 2.0
                                            << QByteArray("2") << QByteArray("14");
  QTest::newRow("line 4 beyond 1000 is 0") << 14 << QByteArray("99999") << QByteArray("0") << 2.0
                                           << QByteArray("2") << QByteArray("14");
  // Line 4 as written: 2 summer hours; -1000 at the limit, with the half hour.
  QTest::newRow("line 4 2 is two hours") << 14 << QByteArray("2") << QByteArray("0") << 4.0 << QByteArray("4")
                                         << QByteArray("14");
  QTest::newRow("line 4 -1000 and half") << 12 << QByteArray("-1000") << QByteArray("0.5") << -999.5
                                         << QByteArray("-999") << QByteArray("12");
  QTest::newRow("index outside is UTC") << 40 << QByteArray("1") << QByteArray("0") << 1.0 << QByteArray("1")
                                        << QByteArray("12");
  QTest::newRow("no selection is UTC") << -1 << QByteArray("0") << QByteArray("0") << 0.0 << QByteArray("0")
                                       << QByteArray("12");
}

void TstSettingsRules::writeTimeZoneLines() {
  QFETCH(int, index);
  QFETCH(QByteArray, line4);
  QFETCH(QByteArray, line6);
  QFETCH(double, offset);
  QFETCH(QByteArray, line2);
  QFETCH(QByteArray, line3);
  TLineStore store = linesWith({{4, line4}, {6, line6}});
  const double got = Settings::WriteTimeZoneLines(store, index);
  QVERIFY2(got == offset, qPrintable(QString::number(got)));  // exact halves
  QCOMPARE(QByteArray::fromStdString(store.Line(2)), line2);
  QCOMPARE(QByteArray::fromStdString(store.Line(3)), line3);
  QCOMPARE(QByteArray::fromStdString(store.Line(4)), line4);  // read, not written
}

// The steps build on one another: a box handler writes its own line and then has the zone lines
// worked out again from both boxes, so the expected offset includes what the earlier calls left
// behind.
void TstSettingsRules::checkBoxHandlersWriteTheirLines() {
  TLineStore store;
  QCOMPARE(WriteSummerHourLine(store, true, 13), 2.0);
  QCOMPARE(store.Line(4), std::string("1"));
  QCOMPARE(WriteHalfHourLine(store, true, 13), 2.5);
  QCOMPARE(store.Line(6), std::string("0.5"));
  QCOMPARE(store.Line(2), std::string("2"));
  // Clearing the summer box leaves the half hour standing: 0 + 1 + 0.5 = 1.5.
  QCOMPARE(WriteSummerHourLine(store, false, 13), 1.5);
  QCOMPARE(store.Line(4), std::string("0"));
  QCOMPARE(WriteHalfHourLine(store, false, 13), 1.0);
  QCOMPARE(store.Line(6), std::string("0"));
  QCOMPARE(store.Line(2), std::string("1"));
  WriteCheckfiskeLine(store, true);
  WriteCheckStartLine(store, true);
  WriteRadioGroup1Line(store, 1);
  QCOMPARE(store.Line(5), std::string("1"));
  QCOMPARE(store.Line(10), std::string("1"));
  QCOMPARE(store.Line(11), std::string("1"));
  WriteCheckfiskeLine(store, false);
  WriteCheckStartLine(store, false);
  WriteRadioGroup1Line(store, 0);
  QCOMPARE(store.Line(5), std::string("0"));
  QCOMPARE(store.Line(10), std::string("0"));
  QCOMPARE(store.Line(11), std::string("0"));
  // The options' lines follow the built-in twelve: the store grows to hold them, and
  // the system zone writes its own line only, the zone lines staying as they were.
  const TLineStore beforeOptions = store;
  WriteSystemTimeZoneLine(store, true);
  QCOMPARE(store.Count(), 14);
  QCOMPARE(store.Line(12), std::string());
  QCOMPARE(store.Line(13), std::string("1"));
  // These are the lines the zone handler reads or writes; if the option ran it, they could change
  // here.
  for (int n : {2, 3, 4, 6}) QCOMPARE(store.Line(n), beforeOptions.Line(n));
  WritePreciseTimesLine(store, true);
  QCOMPARE(store.Line(12), std::string("1"));
  WritePreciseTimesLine(store, false);
  WriteSystemTimeZoneLine(store, false);
  QCOMPARE(store.Line(12), std::string("0"));
  QCOMPARE(store.Line(13), std::string("0"));
}

void TstSettingsRules::startupWithoutTheOptionLinesWritesNothing() {
  // A file of twelve lines stays twelve lines: the options are off and run nothing.
  // A file with them ticked gets the same lines written again.
  TLineStore twelve;
  const TStartupState off = RunStartup(twelve);
  QVERIFY(!off.PreciseTimes && !off.SystemTimeZone);
  QCOMPARE(twelve, TLineStore());
  // Built with linesWith, which lengthens the store to fourteen lines; the other twelve remain
  // built-in, so the options are the one difference from the store above.
  TLineStore fourteen = linesWith({{12, "1"}, {13, "1"}});
  // A copy taken first, since RunStartup works on the store itself.
  const TLineStore before = fourteen;
  const TStartupState on = RunStartup(fourteen);
  QVERIFY(on.PreciseTimes && on.SystemTimeZone);
  QCOMPARE(fourteen, before);
}

void TstSettingsRules::placeLinesAreWrittenWithoutLeadingZeros() {
  TLineStore store;
  WritePlaceLines(store, Location::TPlaceIndices{30, 199, 0, 5});
  QCOMPARE(store.Line(0), std::string("30"));
  QCOMPARE(store.Line(1), std::string("199"));
  QCOMPARE(store.Line(7), std::string("0"));  // "00" once saved reads "0"
  QCOMPARE(store.Line(8), std::string("5"));
  // Indices outside their lists are written as the fallback items the lists show.
  WritePlaceLines(store, Location::TPlaceIndices{59, -18, 100, 0});
  QCOMPARE(store.Line(0), std::string("59"));
  QCOMPARE(store.Line(1), std::string("180"));
  QCOMPARE(store.Line(7), std::string("0"));
  // Written back, the built-in lines are a place without faults.
  QVERIFY(StartupState(store).PlaceFromLines);
}

void TstSettingsRules::describeFault_data() {
  QTest::addColumn<int>("line");
  QTest::addColumn<int>("kind");
  QTest::addColumn<QByteArray>("text");
  QTest::addColumn<QByteArray>("message");
  QTest::newRow("built-in longitude")
      << 1 << int(TLineFaultKind::OutsideList) << QByteArray("-18")
      << QByteArray("line 2 of ovpref.ini (\"-18\"): outside the longitude list ListLong1 (0..361); "
                    "00 W (180) is selected");
  QTest::newRow("offset no number")
      << 2 << int(TLineFaultKind::NotANumber) << QByteArray("")
      << QByteArray("line 3 of ovpref.ini (\"\"): not a whole number for the whole hours -1000..1000; 0 hours "
                    "are used");
  // The quote and the backslash are escaped along with the bytes that do not print, so the quoted
  // text in the message has a clear end and stays ASCII whatever the file holds.
  QTest::newRow("bytes escaped")
      << 3 << int(TLineFaultKind::NotANumber) << QByteArray("\xE5\"\\\x01")
      << QByteArray("line 4 of ovpref.ini (\"\\xE5\\x22\\x5C\\x01\"): not a whole number for the time-zone list "
                    "ListBox3 (0..24); the UTC entry (12) is selected");
  QTest::newRow("summer out of range")
      << 4 << int(TLineFaultKind::OutsideRange) << QByteArray("1001")
      << QByteArray("line 5 of ovpref.ini (\"1001\"): outside the summer hours -1000..1000; 0 hours are used");
  QTest::newRow("empty half hour") << 6 << int(TLineFaultKind::EmptyHalfHour) << QByteArray()
                                   << QByteArray("line 7 of ovpref.ini is empty: no half hour is added");
  // The text is cut after 40 bytes and the dots mark the cut, so a huge line cannot swell the
  // message.
  QTest::newRow("long text cut")
      << 7 << int(TLineFaultKind::NotANumber) << QByteArray(50, 'x')
      << QByteArray("line 8 of ovpref.ini (\"" + QByteArray(40, 'x') +
                    "...\"): not a whole number for the latitude hundredths list ListLat2 (0..99); 00 (0) is selected");
}

void TstSettingsRules::describeFault() {
  QFETCH(int, line);
  QFETCH(int, kind);
  QFETCH(QByteArray, text);
  QFETCH(QByteArray, message);
  const TLineFault f{line, static_cast<TLineFaultKind>(kind), text.toStdString()};
  // The whole sentence is compared, so a change to the wording, a list's name or its bounds in
  // DescribeFault has to be made in these rows too.
  QCOMPARE(QByteArray::fromStdString(DescribeFault(f)), message);
}

void TstSettingsRules::damagedLinesNeverLeaveTheLists() {
  // Random lines, biased towards numbers near the lists' edges: the states always
  // name items that exist, the offset stays in range and the labels name the place
  // computed with.
  std::mt19937 rng(20240601u);
  // The numbers come in pairs on either side of an edge, such as 361 and 362 for the longitude or
  // 24 and 25 for the zones. The rest are texts that fail to parse or that tick a box.
  const char* pieces[] = {"", "-", "0", "1", "9", "12", "89", "90", "179", "180", "181", "361", "362",
                          "-18", "0.5", " ", "x", "\xE5", "2147483648", "99", "100", "24", "25", "13", "14"};
  // Both bounds of this distribution are inclusive, hence the size less one.
  std::uniform_int_distribution<int> pick(0, int(std::size(pieces)) - 1);
  // From an empty file up to fourteen lines, which takes in both option lines.
  std::uniform_int_distribution<int> count(0, 14);
  for (int round = 0; round < 3000; ++round) {
    std::vector<std::string> lines(static_cast<std::size_t>(count(rng)));
    for (std::string& l : lines) {
      l = pieces[pick(rng)];
      // About one line in four gets a second piece, which makes texts the list lacks: "-" and "12"
      // give "-12", "1" and "x" give "1x".
      if (rng() % 4 == 0) l += pieces[pick(rng)];
    }
    TLineStore store{lines};
    const TStartupState s = RunStartup(store);
    QVERIFY(Location::IsListLat1Index(s.Lists.ListLat1));
    QVERIFY(Location::IsListLong1Index(s.Lists.ListLong1));
    QVERIFY(Location::IsHundredthsIndex(s.Lists.ListLat2));
    QVERIFY(Location::IsHundredthsIndex(s.Lists.ListLong2));
    QVERIFY(Location::IsListBox3Index(s.ListBox3));
    QVERIFY(std::fabs(s.TimeOffset) <= 2.0 * kHoursLineLimit);
    QCOMPARE(s.Place, Location::CalendarPlace(s.Lists));
    const Location::TCoordinateLabels labels = Location::ShowCoordinates(s.Lists);
    // Searching backwards from position 0 can match at the start alone, so this asks whether the
    // label begins with the latitude item; the longitude item below may stand anywhere in it.
    QVERIFY(labels.latlongdec.rfind(Location::ListLat1Item(s.Lists.ListLat1), 0) == 0);
    QVERIFY(labels.latlongdec.find(Location::ListLong1Item(s.Lists.ListLong1)) != std::string::npos);
    // Start-up neither adds nor drops lines, however short the file: saving afterwards does not
    // turn it into a full one.
    QCOMPARE(store.Count(), int(lines.size()));
    for (const TLineFault& f : s.Faults) QVERIFY(!DescribeFault(f).empty());
  }
}

// No application object is created, which suffices because the tests call plain functions and need
// no event loop.
QTEST_APPLESS_MAIN(TstSettingsRules)
#include "tst_settingsrules.moc"
