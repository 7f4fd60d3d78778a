// The window and `orvana-almanac day` on the same settings file, date and clock time
// show the same day: the six times, the percentage, the kilometres and miles, the
// four quarter-day texts, the good fish days and the picture. The window runs as a
// user sees it (its settings file, its injected clock, start-up, a click on a day of
// the calendar) and is read only through its controls; the tool runs in-process in
// the window's settings folder, so it reads the same ./ovpref.ini, on the same clock.
//
// The C locale is pinned: its long time format without the zone is the tool's
// 24-hour "HH:MM:SS". "Precise times" in the window is --precise for the tool. The
// tool has no fish-day option (it always shows the rule's days); with the window's
// box clear the window marks no day.
#include <QtTest>

#include <QDir>
#include <QLocale>
#include <QLoggingCategory>

#include <nlohmann/json.hpp>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "AlmanacTestSupport.h"
#include "DateCore.h"
#include "DayView.h"
#include "WindowInteractions.h"
#include "WindowTestSupport.h"

namespace {

namespace ui = WindowTest::ui;
using Json = nlohmann::json;

// The window's settings lines, the clock's local date and time, a day of that month
// to click next (0: none), whether the tool is told the place and offset by
// --lat/--lon/--offset (the window's own, as its calendar holds them) instead of
// reading them from the settings file, and the offset the lines give.
struct TParityCase {
  QByteArray Lines;  // twelve settings lines, separated by '|'
  QDate Date;
  int Hour, Minute;
  int ClickDay;
  bool ByFlags;
  double OffsetHours;  // the window's time offset from these lines
};

}  // namespace

Q_DECLARE_METATYPE(TParityCase)

namespace {

QByteArray settingsBytes(const QByteArray& Lines) {
  return WindowTest::settingsBytes(Lines.split('|'));
}

// The tool's text line that starts with Caption, without it (trailing blanks kept).
std::optional<QString> textLine(const std::string& Output, const char* Caption) {
  for (const QString& line : QString::fromStdString(Output).split(QLatin1Char('\n')))
    if (line.startsWith(QLatin1String(Caption))) return line.mid(int(std::strlen(Caption)));
  return std::nullopt;
}

QString dayList(const std::vector<int>& Days) {
  QStringList s;
  for (int d : Days) s << QString::number(d);
  return s.join(QStringLiteral(", "));
}

}  // namespace

class TstWindowCliParity : public QObject {
  Q_OBJECT

  // The tool's day for what the window shows now, compared label by label.
  void compareWithTool(WindowTest::TWindow& W, bool ByFlags, const char* When);

private slots:
  void initTestCase() {
    Orvana::ApplyApplicationLook();
    QLocale::setDefault(QLocale::c());
    QLoggingCategory::setFilterRules(QStringLiteral("orvana.*.warning=false"));
  }

  void sameDayAsTheTool_data();
  void sameDayAsTheTool();
};

void TstWindowCliParity::sameDayAsTheTool_data() {
  QTest::addColumn<TParityCase>("c");
  // Lines: 0/7 latitude degrees/hundredths (index 89 - k is k N, 90 + k is k S), 1/8
  // longitude (180 - k is k W, 181 + k is k E), 2 whole hours, 3 zone row (12 + h is
  // UTC+h), 4 summer hour, 5 fish days, 6 half hour, 9 week start ("0" Sunday), 10
  // start minimised, 11 coordinate display.
  QTest::newRow("Stockholm, UTC+1, week from Sunday")
      << TParityCase{"30|199|1|13|0|1|0|33|07|0|0|0", {2024, 3, 10}, 12, 0, 25, false, 1};
  QTest::newRow("Tromso, summer hour, midnight sun, week from Monday")
      << TParityCase{"20|199|1|13|1|1|0|65|96|1|0|1", {2026, 6, 21}, 9, 30, 10, false, 2};
  QTest::newRow("Longyearbyen, polar night")
      << TParityCase{"11|196|1|13|0|1|0|22|63|0|0|0", {2025, 12, 21}, 12, 0, 3, false, 1};
  QTest::newRow("Sydney, summer hour UTC+11, no fish days")
      << TParityCase{"123|332|10|22|1|0|0|87|21|0|0|0", {2025, 12, 31}, 6, 15, 1, false, 11};
  QTest::newRow("Ushuaia, UTC-3, midwinter, week from Monday")
      << TParityCase{"144|112|-3|9|0|1|0|80|30|1|0|0", {2024, 6, 21}, 3, 0, 30, false, -3};
  QTest::newRow("Auckland, UTC+13, a minute before midnight")
      << TParityCase{"126|355|12|24|1|1|0|85|76|0|0|0", {2027, 1, 15}, 23, 59, 31, false, 13};
  QTest::newRow("New York, UTC-5, before midnight")
      << TParityCase{"49|106|-5|7|0|1|0|71|01|1|0|1", {2023, 7, 4}, 23, 45, 15, false, -5};
  QTest::newRow("Delhi, half hour UTC+5:30, after midnight")
      << TParityCase{"61|258|5|17|0|1|0.5|61|21|0|0|0", {2022, 11, 8}, 0, 10, 19, false, 5.5};
  QTest::newRow("St John's, half hour UTC-3:30, no fish days")
      << TParityCase{"42|128|-4|8|0|0|0.5|56|71|0|0|0", {2021, 2, 28}, 18, 0, 1, false, -3.5};
  QTest::newRow("Kiritimati, line 2 \"14\": UTC+14")
      << TParityCase{"88|23|14|24|0|1|0|87|36|1|0|0", {2019, 1, 1}, 20, 0, 31, false, 14};
  QTest::newRow("built-in lines (line 1 damaged), by flags")
      << TParityCase{"59|-18|1|12|0|0|0|00|00|0|0|0", {2000, 1, 21}, 12, 0, 6, true, 1};
  QTest::newRow("Adelaide by flags, line 6 \"1\" with the summer hour: UTC+10:30")
      << TParityCase{"124|319|9|21|1|1|1|92|60|1|0|0", {2030, 10, 6}, 14, 20, 12, true, 10.5};
  // Line 12 "1": "Precise times", the tool's --precise.
  QTest::newRow("precise, Stockholm")
      << TParityCase{"30|199|1|13|0|1|0|33|07|0|0|0|1|0", {2024, 3, 10}, 12, 0, 25, false, 1};
  QTest::newRow("precise, Tromso, midnight sun")
      << TParityCase{"20|199|1|13|1|1|0|65|96|1|0|1|1|0", {2026, 6, 21}, 9, 30, 10, false, 2};
  QTest::newRow("precise, Auckland, a minute before midnight")
      << TParityCase{"126|355|12|24|1|1|0|85|76|0|0|0|1|0", {2027, 1, 15}, 23, 59, 31, false, 13};
  QTest::newRow("precise, Delhi by flags, no fish days")
      << TParityCase{"61|258|5|17|0|0|0.5|61|21|0|0|0|1|0", {2022, 11, 8}, 0, 10, 19, true, 5.5};
}

void TstWindowCliParity::sameDayAsTheTool() {
  QFETCH(TParityCase, c);
  WindowTest::TWindowOptions o;
  o.Date = c.Date;
  o.TimeOfDay = (c.Hour + c.Minute / 60.0) / 24.0;
  auto w = WindowTest::openWindow(settingsBytes(c.Lines), o);
  w->form->show();
  QVERIFY(QTest::qWaitForWindowExposed(w->form.get()));
  w->firstTick();
  w->finishAnimation();
  QCOMPARE(ui::TimeOffset(*w->form), c.OffsetHours);
  QCOMPARE(ui::CheckPrecise(*w->form)->isChecked(), c.Lines.split('|').value(12) == "1");
  compareWithTool(*w, c.ByFlags, "start");
  if (QTest::currentTestFailed()) return;
  if (c.ClickDay) {
    QVERIFY(WindowInteractions::clickCalendarDay(*w->form, c.ClickDay));
    w->finishAnimation();
    QCOMPARE(ui::VelCalendar(*w->form)->Day(), c.ClickDay);
    compareWithTool(*w, c.ByFlags, "after a click on a day");
  }
  QCOMPARE(w->messages.Texts, QStringList());
}

void TstWindowCliParity::compareWithTool(WindowTest::TWindow& W, bool ByFlags, const char* When) {
  TForm1& form = *W.form;
  VelCal::TVelCalendar& calendar = *ui::VelCalendar(form);
  // The tool is asked for the calendar's date and clock time, which is the clock's.
  const TDateTime selected = calendar.SelectedDate();
  int y = 0, m = 0, d = 0;
  DateCore::DecodeDate(selected, y, m, d);
  const Location::TClockTime t = Location::TimeOfDay(selected);
  const Location::TClockTime now = Location::TimeOfDay(W.clock.Now());
  QVERIFY(now.Hour == t.Hour && now.Minute == t.Minute && now.Second == t.Second);
  QStringList args{QStringLiteral("day"), QString::asprintf("--date=%04d-%02d-%02d", y, m, d),
                   QString::asprintf("--time=%02d:%02d:%02d", t.Hour, t.Minute, t.Second)};
  if (ui::CheckPrecise(form)->isChecked()) args << QStringLiteral("--precise");
  if (ByFlags) {
    const double lonEast = -double(calendar.Longitude());  // the calendar speaks west-positive
    args << QStringLiteral("--lat=") + QString::number(double(calendar.Latitude()), 'f', 9)
         << QStringLiteral("--lon=") + QString::number(lonEast, 'f', 9)
         << QStringLiteral("--offset=") + QString::number(ui::TimeOffset(form));
  }
  // The tool reads ./ovpref.ini: the window's own file, or none with the flags.
  QTemporaryDir elsewhere;
  const QString before = QDir::currentPath();
  QVERIFY(QDir::setCurrent(ByFlags ? elsewhere.path() : W.dir.path()));
  const AlmanacTest::Run json =
      AlmanacTest::runTool(args + QStringList{QStringLiteral("--json")}, nullptr, W.clock);
  const AlmanacTest::Run text = AlmanacTest::runTool(args, nullptr, W.clock);
  QVERIFY(QDir::setCurrent(before));
  QVERIFY2(json.rc == 0 && text.rc == 0, (json.err + text.err).c_str());
  const Json j = Json::parse(json.out);
  const Json& l = j.at("labels");

  struct Label {
    QLabel* Shown;
    QString Tool;
  };
  const auto quarter = [&](const char* Caption) {
    const QString v = textLine(text.out, Caption).value_or(QStringLiteral("(missing)")).trimmed();
    return v == QLatin1String("-") ? QString() : v;  // the tool's dash for an empty label
  };
  const Label labels[] = {
      {ui::uppgang(form), QString::fromStdString(l.at("moon_rise"))},
      {ui::hogstupp(form), QString::fromStdString(l.at("moon_transit"))},
      {ui::nedgang(form), QString::fromStdString(l.at("moon_set"))},
      {ui::soluppgang(form), QString::fromStdString(l.at("sun_rise"))},
      {ui::solhogstupp(form), QString::fromStdString(l.at("sun_transit"))},
      {ui::solnedgang(form), QString::fromStdString(l.at("sun_set"))},
      {ui::ManFasVarde(form), QString::fromStdString(l.at("percentage"))},
      {ui::mandistans(form), QString::fromStdString(l.at("distance"))},
      {ui::mandistmiles(form), QString::fromStdString(l.at("miles"))},
      {ui::newmoon(form), quarter("New Moon:")},
      {ui::firstq(form), quarter("First Quarter:")},
      {ui::fullmoon(form), quarter("Full Moon:")},
      {ui::lastq(form), quarter("Last Quarter:")},
  };
  for (const Label& label : labels)
    QVERIFY2(label.Shown->text() == label.Tool,
             qPrintable(QStringLiteral("%1, %2: window \"%3\", tool \"%4\"")
                            .arg(QLatin1String(When), label.Shown->objectName(),
                                 label.Shown->text(), label.Tool)));

  std::vector<int> marked;
  for (int day = 1; day <= 31; ++day)
    if (calendar.Model().IsMarked(day)) marked.push_back(day);
  const std::vector<int> fish = j.at("fish_days").get<std::vector<int>>();
  const bool fishShown = ui::Checkfiske(form)->isChecked();
  QVERIFY2(marked == (fishShown ? fish : std::vector<int>{}),
           qPrintable(QStringLiteral("%1, fish days: window \"%2\", tool \"%3\"")
                          .arg(QLatin1String(When), dayList(marked), dayList(fish))));
  QCOMPARE(ui::TargetSlot(form), j.at("slot").get<int>());
  QCOMPARE(WindowTest::shownPictureNumber(form), j.at("picture").get<int>());
}

QTEST_MAIN(TstWindowCliParity)
#include "tst_windowcliparity.moc"
