// German holidays and special days: Easter, the codes of every rule, the state
// conditions, the names, the state reference places.
#include "CalendarTestSupport.h"

using namespace VelCal;
using namespace CalTest;

namespace {

// Gauss's Easter rule with the constants M = 24, N = 5, the ones for the Gregorian
// years 1900..2099, with its two exception rules.
TDateTime gaussEaster1900to2099(int Y) {
  // For 2024 this gives a = 10, b = 0, c = 1, then d = 4 and e = 33 % 7 = 5, so the day is 4 + 5 +
  // 22 = 31 March.
  const int a = Y % 19, b = Y % 4, c = Y % 7;
  // d counts the days from 21 March to the Easter full moon, and e the 0 to 6 further days that
  // land on a Sunday, so the earliest result is 22 March.
  const int d = (19 * a + 24) % 30;
  const int e = (2 * b + 4 * c + 6 * d + 5) % 7;
  int month = 3, day = d + e + 22;
  // Past 31 the day runs on into April: d + e + 22 - 31 is d + e - 9. With d at most 29 and e at
  // most 6, the latest raw result is 26 April.
  if (day > 31) {
    month = 4;
    day = d + e - 9;
  }
  // 1981 has d = 29 and e = 6, which gives 26 April; Easter is then a week earlier, on the 19th.
  if (month == 4 && day == 26) day = 19;
  // 1954 has a = 16, d = 28, e = 6 and moves from 25 to 18 April. 1943 also reaches 25 April, but
  // with d = 29, so it stays there.
  if (month == 4 && day == 25 && d == 28 && e == 6 && a > 10) day = 18;
  return date(Y, month, day);
}

// A calendar with holidays on for a state, its season days those of SeasonYear.
struct HolidayCalendar {
  // The clock year passed to the fixture decides the season days, which the calendar finds when it
  // is built. They stay those of SeasonYear when a test then looks at dates in other years.
  HolidayCalendar(TGermanState State, int SeasonYear) : f(at(SeasonYear, 6, 1, 12)) {
    f->SetCalendarOptions(quietOptions() + coCalcHolidays);
    f->SetGermanState(State);
  }
  Fixture f;
};

}  // namespace

// Qt Test runs the private slots in the order of declaration. A slot ending in _data is not a test
// of its own: it fills the rows for the slot of the same name, which then runs once per row.
class TestVelCalHolidays : public QObject {
  Q_OBJECT

private slots:
  void easter_data();
  void easter();
  void easterEqualsGaussRuleFor1900to2099();
  void codes_data();
  void codes();
  void christmasEveryYear();
  void withoutOptionNothing();
  void holidayNameInRecalculate();
  void monthChangeClearsDayCodes();
  void names_data();
  void names();
  void namesFitTheTables();
  void statePlaces_data();
  void statePlaces();
};

void TestVelCalHolidays::easter_data() {
  QTest::addColumn<int>("year");
  QTest::addColumn<TDateTime>("expected");
  // Gregorian Easter dates (Meeus' table; cross-checked with python-dateutil).
  QTest::newRow("1981, the 26 April exception") << 1981 << date(1981, 4, 19);
  QTest::newRow("1954, the 25 April exception") << 1954 << date(1954, 4, 18);
  QTest::newRow("2008") << 2008 << date(2008, 3, 23);
  QTest::newRow("2024") << 2024 << date(2024, 3, 31);
  QTest::newRow("1943, latest") << 1943 << date(1943, 4, 25);
  QTest::newRow("1818, earliest") << 1818 << date(1818, 3, 22);
  QTest::newRow("1700") << 1700 << date(1700, 4, 11);
  QTest::newRow("1800") << 1800 << date(1800, 4, 13);
  // Outside 1900..2099 the fixed constants would be wrong: 2100 is 28 March, not 27.
  QTest::newRow("2100") << 2100 << date(2100, 3, 28);
  QTest::newRow("2200") << 2200 << date(2200, 4, 6);
  QTest::newRow("2285, earliest") << 2285 << date(2285, 3, 22);
  QTest::newRow("2500") << 2500 << date(2500, 4, 18);
  QTest::newRow("3000") << 3000 << date(3000, 4, 13);
  // A year outside the supported range gives 0.0 instead of an error. The literal has to be a
  // double, because Qt Test checks the streamed type against the column type.
  QTest::newRow("year 0: no date") << 0 << 0.0;
  QTest::newRow("year 10000: no date") << 10000 << 0.0;
}

void TestVelCalHolidays::easter() {
  QFETCH(int, year);
  QFETCH(TDateTime, expected);
  QCOMPARE(EasterSunday(year), expected);
}

// Compares two separate calculations over 200 years. The range must not be widened, as the
// constants 24 and 5 hold only for these years.
void TestVelCalHolidays::easterEqualsGaussRuleFor1900to2099() {
  for (int y = 1900; y <= 2099; ++y)
    QVERIFY2(EasterSunday(y) == gaussEaster1900to2099(y), qPrintable(QString::number(y)));
}

// Positive codes stand for holidays, negative ones for special days, and 0 for neither. A day has
// one code, so the rows where two rules meet on a date pin which of them wins.
void TestVelCalHolidays::codes_data() {
  QTest::addColumn<TGermanState>("state");
  QTest::addColumn<TDateTime>("when");
  QTest::addColumn<int>("code");
  // 2008: Easter 23 March, so Rose Monday 4 February, Ascension 1 May, Whit Sunday
  // 11 May, Corpus Christi 22 May; 25 December a Thursday.
  QTest::newRow("1 May 2008 is Ascension") << gsBayern << date(2008, 5, 1) << 10;
  // The second Sunday of May 2008 is the 11th, which is Whit Sunday, so Muttertag goes one week
  // earlier. The next row checks that the 11th keeps the code of Whit Sunday.
  QTest::newRow("Muttertag moves to 4 May 2008") << gsBayern << date(2008, 5, 4) << -10;
  QTest::newRow("11 May 2008 Whit Sunday") << gsBayern << date(2008, 5, 11) << 11;
  QTest::newRow("12 May 2008 Whit Monday") << gsNone << date(2008, 5, 12) << 12;
  // The November days count back from the first Advent, 30 November 2008: 11 days to Buss- und
  // Bettag, 7 to Totensonntag, 14 to Volkstrauertag.
  QTest::newRow("Buss- und Bettag, Sachsen") << gsSachsen << date(2008, 11, 19) << 17;
  QTest::newRow("Buss- und Bettag, Bayern") << gsBayern << date(2008, 11, 19) << 0;
  QTest::newRow("Totensonntag") << gsSachsen << date(2008, 11, 23) << -25;
  QTest::newRow("Volkstrauertag") << gsSachsen << date(2008, 11, 16) << -26;
  // The fourth Advent is the last Sunday before 25 December, here the 21st; three weeks before it
  // is 30 November.
  QTest::newRow("1. Advent") << gsSachsen << date(2008, 11, 30) << -16;
  QTest::newRow("2. Advent") << gsSachsen << date(2008, 12, 7) << -17;
  QTest::newRow("3. Advent") << gsSachsen << date(2008, 12, 14) << -18;
  QTest::newRow("4. Advent") << gsSachsen << date(2008, 12, 21) << -19;
  // Carnival hangs on Easter, 23 March: Weiberfastnacht is 52 days before it, Rosenmontag 48,
  // Fastnacht 47 and Aschermittwoch 46.
  QTest::newRow("Weiberfastnacht") << gsNone << date(2008, 1, 31) << -3;
  QTest::newRow("Rosenmontag") << gsNone << date(2008, 2, 4) << -4;
  QTest::newRow("Fastnacht") << gsNone << date(2008, 2, 5) << -5;
  QTest::newRow("Aschermittwoch") << gsNone << date(2008, 2, 6) << -6;
  QTest::newRow("Mariae Lichtmess") << gsNone << date(2008, 2, 2) << -1;
  QTest::newRow("Valentinstag") << gsNone << date(2008, 2, 14) << -2;
  QTest::newRow("Palmsonntag") << gsNone << date(2008, 3, 16) << -8;
  QTest::newRow("Gruendonnerstag") << gsNone << date(2008, 3, 20) << -9;
  QTest::newRow("Karfreitag") << gsNone << date(2008, 3, 21) << 7;
  QTest::newRow("Ostersonntag") << gsNone << date(2008, 3, 23) << 8;
  QTest::newRow("Ostermontag") << gsNone << date(2008, 3, 24) << 9;
  // A fixed date: the code stays on 25 March even though that is the Tuesday after Easter in 2008.
  QTest::newRow("Mariae Verkuendigung") << gsNone << date(2008, 3, 25) << -7;
  QTest::newRow("Fronleichnam, Hessen") << gsHessen << date(2008, 5, 22) << 13;
  // With gsNone a holiday that depends on the state does not count, while the nationwide ones
  // still do.
  QTest::newRow("Fronleichnam, gsNone") << gsNone << date(2008, 5, 22) << 0;
  QTest::newRow("Peter und Paul") << gsNone << date(2008, 6, 29) << -11;
  QTest::newRow("Mariae Himmelfahrt, Saarland") << gsSaarland << date(2008, 8, 15) << 15;
  QTest::newRow("Mariae Himmelfahrt, Berlin") << gsBerlin << date(2008, 8, 15) << 0;
  QTest::newRow("Mariae Geburt") << gsNone << date(2008, 9, 8) << -12;
  QTest::newRow("Erntedankfest") << gsNone << date(2008, 10, 5) << -13;  // first Sunday from 29 Sep
  QTest::newRow("Tag der deutschen Einheit") << gsNone << date(2008, 10, 3) << 3;
  QTest::newRow("Reformationstag, Sachsen") << gsSachsen << date(2008, 10, 31) << 16;
  QTest::newRow("Reformationstag, Bayern") << gsBayern << date(2008, 10, 31) << 0;
  QTest::newRow("Allerheiligen, Saarland") << gsSaarland << date(2008, 11, 1) << 4;
  QTest::newRow("Allerheiligen, Sachsen") << gsSachsen << date(2008, 11, 1) << 0;
  QTest::newRow("Mariae Empfaengnis") << gsNone << date(2008, 12, 8) << -14;
  QTest::newRow("Silvester") << gsNone << date(2008, 12, 31) << -15;
  QTest::newRow("Neujahr") << gsNone << date(2008, 1, 1) << 1;
  QTest::newRow("Heilige 3 Koenige, Bayern") << gsBayern << date(2008, 1, 6) << 14;
  QTest::newRow("Heilige 3 Koenige, Sachsen-Anhalt") << gsSachsen_Anhalt << date(2008, 1, 6) << 14;
  QTest::newRow("Heilige 3 Koenige, Berlin") << gsBerlin << date(2008, 1, 6) << 0;
  // 2024 is used because Ascension falls on 9 May that year; in 2008 its code would hide the one
  // of 1 May.
  QTest::newRow("Maifeiertag 2024") << gsNone << date(2024, 5, 1) << 2;
  QTest::newRow("ordinary day") << gsNone << date(2008, 7, 7) << 0;
  // 24 December 2017 is the fourth Sunday of Advent: Heiligabend overwrites it.
  QTest::newRow("Heiligabend on the 4th Advent") << gsNone << date(2017, 12, 24) << -20;
  QTest::newRow("3. Advent 2017 on 17 December") << gsNone << date(2017, 12, 17) << -18;
  // Easter 2100 is 28 March: Good Friday 26 March.
  QTest::newRow("Karfreitag 2100") << gsNone << date(2100, 3, 26) << 7;
  // The season days of the calendar's year 2024 (UT): 20 March, 20 June,
  // 22 September, 21 December.
  QTest::newRow("Fruehlingsanfang 2024") << gsNone << date(2024, 3, 20) << -21;
  QTest::newRow("Sommmeranfang 2024") << gsNone << date(2024, 6, 20) << -22;
  QTest::newRow("Herbstanfang 2024") << gsNone << date(2024, 9, 22) << -23;
  QTest::newRow("Winteranfang 2024") << gsNone << date(2024, 12, 21) << -24;
  // Another year: the same day numbers (21 December 2024 is day 356, in 2023 the 22nd).
  QTest::newRow("season day number in 2023") << gsNone << date(2023, 12, 22) << -24;
  // Before 1600 only the season days count.
  QTest::newRow("Christmas 1599") << gsNone << date(1599, 12, 25) << 0;
  QTest::newRow("season day in 1599") << gsNone << date(1599, 12, 22) << -24;
  QTest::newRow("Christmas 1600") << gsNone << date(1600, 12, 25) << 5;
  // A number too large to be a date gives code 0 and must not throw.
  QTest::newRow("no date") << gsNone << 1e12 << 0;
}

void TestVelCalHolidays::codes() {
  QFETCH(TGermanState, state);
  QFETCH(TDateTime, when);
  QFETCH(int, code);
  // The calendar itself stays on gsNone, so the rows for a state pass only if the lookup uses its
  // argument and not the calendar's own state.
  HolidayCalendar c(gsNone, 2024);
  // Three quarters of a day are added to show that the time of day has no influence on the code.
  QCOMPARE(c.f->HolidayCodeOf(state, when + 0.75), code);
}

// Calls the free function with its options and season days passed in, so no calendar is needed for
// the 1401 years. It starts at 1600 because the holiday rules do not apply before that year.
void TestVelCalHolidays::christmasEveryYear() {
  const TSeasonDays none{};  // no season day in December of any year
  const TCalendarOptions on{coCalcHolidays};
  for (int y = 1600; y <= 3000; ++y) {
    // In years when the 24th is a Sunday it is also the fourth Advent, and Heiligabend must still
    // win.
    QCOMPARE(HolidayCodeOf(on, none, gsNone, date(y, 12, 24)), -20);
    QCOMPARE(HolidayCodeOf(on, none, gsNone, date(y, 12, 25)), 5);
    QCOMPARE(HolidayCodeOf(on, none, gsNone, date(y, 12, 26)), 6);
  }
}

void TestVelCalHolidays::withoutOptionNothing() {
  // The clock stands on a day that has a holiday name in Bayern when the option is on; on an
  // ordinary day the empty name below would prove nothing.
  Fixture f(at(2008, 5, 1, 12));
  f->SetCalendarOptions(quietOptions() - coCalcHolidays);
  for (TDateTime d = date(2008, 1, 1); d <= date(2008, 12, 31); d += 1)
    QCOMPARE(f->HolidayCodeOf(gsBayern, d), 0);
  QVERIFY(f->HolidayName().empty());
}

void TestVelCalHolidays::holidayNameInRecalculate() {
  HolidayCalendar c(gsBayern, 2008);
  c.f->SetSelectedDate(at(2008, 5, 1, 9));
  // Element 0 holds the code of the selected day; the elements from 1 on belong to the days of the
  // month.
  QCOMPARE(c.f->DayHolidays()[0], 10);
  QCOMPARE(c.f->HolidayName(), std::string("Christi Himmelfahrt"));
  c.f->SetDay(4);
  QCOMPARE(c.f->HolidayName(), std::string("Muttertag"));
  c.f->SetDay(7);
  QCOMPARE(c.f->DayHolidays()[0], 0);
  QVERIFY(c.f->HolidayName().empty());
  // Back to a holiday first, so that element 0 holds 10 again and the last check can tell a kept
  // code from a cleared one.
  c.f->SetDay(1);
  // Without the option the name is emptied and element 0 keeps its code.
  c.f->SetCalendarOptions(quietOptions());
  c.f->SetCalendarOptions(quietOptions() - coCalcHolidays);
  QVERIFY(c.f->HolidayName().empty());
  // A code in element 0 therefore does not show that the option is on; the emptied name does.
  QCOMPARE(c.f->DayHolidays()[0], 10);
}

void TestVelCalHolidays::monthChangeClearsDayCodes() {
  HolidayCalendar c(gsBayern, 2008);
  c.f->SetSelectedDate(at(2008, 5, 15, 9));
  // Painting stores the codes of the shown days (1 May 2008: column 4 of row 1).
  c.f->PaintCell(4, 1, {});
  // Makes sure that there is a code to clear. Without this check the test would also pass if
  // painting stored nothing.
  QCOMPARE(c.f->DayHolidays()[1], 10);
  // 15 June exists, so the month really changes. An old code in element 1 would now count for 1
  // June.
  c.f->SetMonth(6);
  QCOMPARE(c.f->DayHolidays()[1], 0);
}

void TestVelCalHolidays::names_data() {
  QTest::addColumn<int>("code");
  QTest::addColumn<QString>("name");
  QTest::newRow("1") << 1 << QStringLiteral("Neujahr");
  QTest::newRow("3") << 3 << QStringLiteral("Tag der deutschen Einheit");
  QTest::newRow("14") << 14 << QStringLiteral("Heilige 3 Könige");
  QTest::newRow("15") << 15 << QStringLiteral("Mariä Himmelfahrt");
  QTest::newRow("17") << 17 << QStringLiteral("Buß- und Bettag");
  QTest::newRow("-1") << -1 << QStringLiteral("Mariä Lichtmeß");
  QTest::newRow("-7") << -7 << QStringLiteral("Mariä Verkündigung");
  QTest::newRow("-9") << -9 << QStringLiteral("Gründonnerstag");
  QTest::newRow("-14") << -14 << QStringLiteral("Mariä Empfängnis");
  QTest::newRow("-21") << -21 << QStringLiteral("Frühlingsanfang");
  QTest::newRow("-22 three m") << -22 << QStringLiteral("Sommmeranfang");
  QTest::newRow("-26") << -26 << QStringLiteral("Volkstrauertag");
  // 0 and the first code beyond each end of the tables give an empty name, not an error.
  QTest::newRow("0 empty") << 0 << QString();
  QTest::newRow("18 empty") << 18 << QString();
  QTest::newRow("-27 empty") << -27 << QString();
}

void TestVelCalHolidays::names() {
  QFETCH(int, code);
  QFETCH(QString, name);
  const std::string_view n = HolidayNameOf(code);
  // A string_view need not end in a zero byte, so the length is passed along. Decoding as UTF-8
  // lets the umlauts compare as characters.
  QCOMPARE(QString::fromUtf8(n.data(), qsizetype(n.size())), name);
}

void TestVelCalHolidays::namesFitTheTables() {
  // Short strings of at most 25 characters; every code has a name.
  for (int code = -26; code <= 17; ++code) {
    if (code == 0) continue;
    const std::string_view n = HolidayNameOf(code);
    const QString s = QString::fromUtf8(n.data(), qsizetype(n.size()));
    // The length is counted in characters after decoding, not in UTF-8 bytes. "Tag der deutschen
    // Einheit" has exactly 25, so the limit leaves no room for a longer name.
    QVERIFY2(!s.isEmpty() && s.size() <= 25, qPrintable(QString::number(code)));
  }
}

void TestVelCalHolidays::statePlaces_data() {
  QTest::addColumn<TGermanState>("state");
  QTest::addColumn<float>("lat");
  QTest::addColumn<float>("lon");
  // Longitudes east of Greenwich are negative here: Berlin at 13.4 degrees east is -13.4.
  QTest::newRow("Berlin") << gsBerlin << 52.5f << -13.4f;
  QTest::newRow("Bayern") << gsBayern << 48.8f << -11.5f;
  QTest::newRow("Sachsen") << gsSachsen << 51.0f << -14.0f;
  QTest::newRow("Thueringen") << gsThueringen << 51.0f << -11.0f;
  QTest::newRow("Baden-Wuerttemberg") << gsBaden_Wuerttemberg << 48.6f << -9.0f;
  // gsNone sets both coordinates to -1 too; it does not leave those of the state before.
  QTest::newRow("gsNone") << gsNone << -1.0f << -1.0f;
}

void TestVelCalHolidays::statePlaces() {
  QFETCH(TGermanState, state);
  QFETCH(float, lat);
  QFETCH(float, lon);
  Fixture f(at(2024, 3, 15, 12));
  f->SetCalendarOptions(quietOptions());
  Recorder rec;
  rec.attach(*f);
  // The state must differ from the default, gsNordrhein_Westfalen. Setting an equal state does
  // nothing, so a row for it would fail at the events below.
  f->SetGermanState(state);
  QCOMPARE(f->GermanState(), state);
  QCOMPARE(f->Latitude(), lat);
  QCOMPARE(f->Longitude(), lon);
  // Both coordinates move along with the state, yet the notifications come only once.
  QCOMPARE(rec.events, (QStringList{"Before", "Change"}));
}

// Runs without a GUI, so no display is needed. The .moc file has to be included because the
// Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(TestVelCalHolidays)
#include "tst_velcal_holidays.moc"
