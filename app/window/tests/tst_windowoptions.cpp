// The window's two options, "Precise times" and "System time zone": settings lines 12
// and 13 (files of 12 and 14 lines, a damaged line), the boxes' effects, and parity
// with orvana-almanac: for a table of places, dates and zones the window shows the
// figures `orvana-almanac day` gives for the same settings, in both modes (the tool
// runs in-process on the same date, clock time, place and offset).
#include <QAccessible>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

#include <QLoggingCategory>

#include <nlohmann/json.hpp>

#include "AlmanacTestSupport.h"
#include "SettingsRules.h"
#include "WindowInteractions.h"
#include "WindowTestSupport.h"
#include "ZoneService.h"

using namespace WindowTest;

namespace {

// A place by the coordinate lists' indices (settings lines 0, 1, 7, 8) and by the
// decimal degrees those items name (north and EAST positive, as the tool takes them).
struct TPlace {
  const char* name;
  int lat1, long1, lat2, long2;
  const char* lat;
  const char* lon;
};
// ListLat1 "89°N" is 0, "00°N" 89, "00°S" 90; ListLong1 "00°W" 180, "00°E" 181. The
// extra thousandth of the window's place is in the tool's degrees too.
const TPlace kSydney{"Sydney", 123, 332, 87, 21, "-33.871", "151.211"};
const TPlace kTromso{"Troms\u00f8", 20, 199, 65, 96, "69.651", "18.961"};
const TPlace kStockholm{"Stockholm", 30, 199, 33, 7, "59.331", "18.071"};
const TPlace kQuito{"Quito", 90, 180 - 78, 22, 51, "-0.221", "-78.511"};

// The zone list's lines: line 2 (whole hours), 3 (ListBox3 index: 12 is UTC), 4
// (summer hour). A ticked "Summer Time" recomputes the offset from the list.
struct TZone {
  QByteArray line2, line3, line4;
  double offsetHours;
};
const TZone kPlus11{"11", "22", "1", 11.0};  // +10 with summer time
const TZone kPlus1{"1", "13", "0", 1.0};
const TZone kMinus5{"-5", "7", "0", -5.0};

QList<QByteArray> lines(const TPlace& P, const TZone& Z, bool Precise, bool SystemZone = false) {
  QList<QByteArray> l = builtInLines();
  l[0] = QByteArray::number(P.lat1);
  l[1] = QByteArray::number(P.long1);
  l[7] = QByteArray::number(P.lat2);
  l[8] = QByteArray::number(P.long2);
  l[2] = Z.line2;
  l[3] = Z.line3;
  l[4] = Z.line4;
  l[5] = "1";  // fish days, as the tool's day verb always scans them
  if (Precise || SystemZone) l << (Precise ? "1" : "0");
  if (SystemZone) l << "1";
  return l;
}

/// orvana-almanac's answer, run in-process.
nlohmann::json almanacDay(const QStringList& Args) {
  static const DateCore::FixedClock clock(DateCore::EncodeDate(2000, 1, 1));
  const AlmanacTest::Run run = AlmanacTest::runTool(
      QStringList{QStringLiteral("day"), QStringLiteral("--json")} + Args, nullptr, clock);
  if (run.rc != 0) qWarning("orvana-almanac: %s", run.err.c_str());
  return run.rc == 0 ? nlohmann::json::parse(run.out) : nlohmann::json();
}

QString joined(const nlohmann::json& Days) {
  QStringList parts;
  for (const auto& d : Days) parts << QString::number(d.get<int>());
  return parts.join(QStringLiteral(", "));
}

QString text(const nlohmann::json& J) { return QString::fromStdString(J.get<std::string>()); }

// "UTC+11", "UTC+10:30": the zone label's offset, from the tool's hours.
QString utcText(double Hours) {
  const int minutes = int(std::lround(Hours * 60));
  QString s = QStringLiteral("UTC%1%2").arg(minutes < 0 ? '-' : '+').arg(std::abs(minutes) / 60);
  if (minutes % 60) s += QStringLiteral(":%1").arg(std::abs(minutes) % 60, 2, 10, QLatin1Char('0'));
  return s;
}

// The window's figures and the tool's, side by side, one line per figure.
QStringList windowFigures(TWindow& W) {
  TForm1& f = *W.form;
  QStringList out;
  for (QLabel* l :
       {ui::uppgang(f), ui::hogstupp(f), ui::nedgang(f), ui::soluppgang(f), ui::solhogstupp(f),
        ui::solnedgang(f), ui::ManFasVarde(f), ui::mandistans(f), ui::mandistmiles(f),
        ui::newmoon(f), ui::firstq(f), ui::fullmoon(f), ui::lastq(f)})
    out << l->objectName() + QLatin1Char('=') + l->text();
  out << QStringLiteral("picture=%1").arg(shownPictureNumber(f));
  return out;
}
QStringList almanacFigures(const nlohmann::json& J) {
  const nlohmann::json& l = J["labels"];
  return {QStringLiteral("uppgang=") + text(l["moon_rise"]),
          QStringLiteral("hogstupp=") + text(l["moon_transit"]),
          QStringLiteral("nedgang=") + text(l["moon_set"]),
          QStringLiteral("soluppgang=") + text(l["sun_rise"]),
          QStringLiteral("solhogstupp=") + text(l["sun_transit"]),
          QStringLiteral("solnedgang=") + text(l["sun_set"]),
          QStringLiteral("ManFasVarde=") + text(l["percentage"]),
          QStringLiteral("mandistans=") + text(l["distance"]),
          QStringLiteral("mandistmiles=") + text(l["miles"]),
          QStringLiteral("newmoon=") + joined(J["new_moon"]),
          QStringLiteral("firstq=") + joined(J["first_quarter"]),
          QStringLiteral("fullmoon=") + joined(J["full_moon"]),
          QStringLiteral("lastq=") + joined(J["last_quarter"]),
          QStringLiteral("picture=%1").arg(J["picture"].get<int>())};
}

std::unique_ptr<TWindow> shownWindow(const QList<QByteArray>& Lines, QDate Date, double TimeOfDay,
                                     const QString& Zone = {}) {
  TWindowOptions o;
  o.Date = Date;
  o.TimeOfDay = TimeOfDay;
  if (!Zone.isEmpty()) o.Zone = Zones::LoadZone(Zone.toStdString());
  auto w = openWindow(settingsBytes(Lines), o);
  w->form->show();
  if (!QTest::qWaitForWindowExposed(w->form.get())) return nullptr;
  w->firstTick();
  w->finishAnimation();
  return w;
}

}  // namespace

class TstWindowOptions : public QObject {
  Q_OBJECT

private slots:
  void initTestCase() {
    Orvana::ApplyApplicationLook();
    QLoggingCategory::setFilterRules(QStringLiteral("orvana.*.warning=false"));
  }

  void sameFiguresAsTheTool_data() {
    QTest::addColumn<QList<QByteArray>>("settings");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("time");
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("systemZone");  // the machine's zone with "System time zone" ticked
    struct Row {
      const char* name;
      TPlace place;
      TZone zone;
      QDate date;
      const char* time;
      const char* tz = nullptr;
    };
    const Row rows[] = {
        // The moonrise of 15 January 2024 in Sydney is 09:51 local; the specified
        // method shows the 16th's.
        {"Sydney +11, 15 Jan 2024", kSydney, kPlus11, QDate(2024, 1, 15), "12:00:00"},
        {"Sydney +11, no moonrise 2 Jan 2024", kSydney, kPlus11, QDate(2024, 1, 2), "06:30:00"},
        {"Troms\u00f8 polar night, moon up all day", kTromso, kPlus1, QDate(2024, 12, 15),
         "12:00:00"},
        {"Troms\u00f8 polar night, moon down all day", kTromso, kPlus1, QDate(2024, 12, 3),
         "21:00:00"},
        {"Stockholm +1, 21 Dec 2026", kStockholm, kPlus1, QDate(2026, 12, 21), "12:00:00"},
        {"Quito -5, 1 Jul 2025", kQuito, kMinus5, QDate(2025, 7, 1), "18:00:00"},
        // The machine's zone by date, the list left at another zone: summer time, a
        // summer-time change day (each event with its own offset), a zone with a
        // half-hour offset, the polar night.
        {"Sydney zone, 15 Jan 2024", kSydney, kPlus1, QDate(2024, 1, 15), "12:00:00",
         "Australia/Sydney"},
        {"Stockholm zone in summer", kStockholm, kPlus1, QDate(2026, 7, 1), "12:00:00",
         "Europe/Stockholm"},
        {"Stockholm zone, spring forward", kStockholm, kPlus1, QDate(2026, 3, 29), "12:00:00",
         "Europe/Stockholm"},
        {"Sydney zone, autumn back", kSydney, kPlus11, QDate(2026, 4, 5), "01:30:00",
         "Australia/Sydney"},
        {"Adelaide zone +10:30", kSydney, kPlus11, QDate(2026, 1, 10), "20:00:00",
         "Australia/Adelaide"},
        {"Tromsø zone, polar night", kTromso, kMinus5, QDate(2024, 12, 15), "12:00:00",
         "Europe/Oslo"},
    };
    for (const Row& r : rows)
      for (bool precise : {false, true}) {
        QStringList args{QStringLiteral("--date"), r.date.toString(Qt::ISODate),
                         QStringLiteral("--time"), QString::fromLatin1(r.time),
                         QStringLiteral("--lat"),  QString::fromLatin1(r.place.lat),
                         QStringLiteral("--lon"),  QString::fromLatin1(r.place.lon)};
        if (r.tz)
          args << QStringLiteral("--tz") << QString::fromLatin1(r.tz);
        else
          args << QStringLiteral("--offset") << QString::number(r.zone.offsetHours);
        if (precise) args << QStringLiteral("--precise");
        QTest::addRow("%s, %s", r.name, precise ? "precise" : "specified")
            << lines(r.place, r.zone, precise, r.tz != nullptr) << r.date
            << QString::fromLatin1(r.time) << args << QString::fromLatin1(r.tz ? r.tz : "");
      }
  }
  void sameFiguresAsTheTool() {
    QFETCH(QList<QByteArray>, settings);
    QFETCH(QDate, date);
    QFETCH(QString, time);
    QFETCH(QStringList, args);
    QFETCH(QString, systemZone);
    const QTime t = QTime::fromString(time, Qt::ISODate);
    auto w = shownWindow(settings, date, t.msecsSinceStartOfDay() / 86400000.0, systemZone);
    QVERIFY(w);
    const nlohmann::json j = almanacDay(args);
    QVERIFY(!j.is_null());
    if (systemZone.isEmpty()) {
      QCOMPARE(ui::TimeOffset(*w->form), j["offset_hours"].get<double>());
      QVERIFY(ui::LabelZone(*w->form)->isHidden());
    } else {
      // The zone's offset then, named beside the zone; the list's offset stays.
      QCOMPARE(ui::LabelZone(*w->form)->text(),
               QStringLiteral("%1, %2").arg(systemZone, utcText(j["offset_hours"].get<double>())));
      QVERIFY(!ui::LabelZone(*w->form)->isHidden());
      QVERIFY(!ui::ListBox3(*w->form)->isEnabled());
    }
    QCOMPARE(windowFigures(*w), almanacFigures(j));
    QCOMPARE(ui::CheckPrecise(*w->form)->isChecked(), j["precise"].get<bool>());
    // The quarter labels' tooltips hold the same exact phase times as the tool.
    QLabel* const quarters[4] = {ui::newmoon(*w->form), ui::firstq(*w->form),
                                 ui::fullmoon(*w->form), ui::lastq(*w->form)};
    const char* const kinds[4] = {"new_moon", "first_quarter", "full_moon", "last_quarter"};
    for (const auto& p : j["phases"]) {
      const QString iso = text(p["iso"]);
      const int k =
          int(std::find(std::begin(kinds), std::end(kinds), p["kind"].get<std::string>()) - kinds);
      QVERIFY(k < 4);
      const QString shown = iso.left(10) + QLatin1Char(' ') + iso.mid(11, 8);
      QVERIFY2(quarters[k]->toolTip().contains(shown),
               qPrintable(quarters[k]->toolTip() + " / " + iso));
    }
  }

  void machineZoneFromTz() {
    // Both options ticked, the window's process in Sydney by TZ (no zone given to the
    // window): the figures of `orvana-almanac day --precise --tz Australia/Sydney`.
    const QByteArray oldTz = qgetenv("TZ");
    qputenv("TZ", "Australia/Sydney");
    tzset();
    auto w = shownWindow(lines(kSydney, kPlus1, true, true), QDate(2024, 1, 15), 0.5);
    qputenv("TZ", oldTz);
    tzset();
    QVERIFY(w);
    const nlohmann::json j =
        almanacDay({"--precise", "--tz", "Australia/Sydney", "--date", "2024-01-15", "--time",
                    "12:00", "--lat", kSydney.lat, "--lon", kSydney.lon});
    QCOMPARE(windowFigures(*w), almanacFigures(j));
    QCOMPARE(ui::LabelZone(*w->form)->text(), QStringLiteral("Australia/Sydney, UTC+11"));
    // The moonrise of that local day, 09:51 (not the 16th's, 11:05).
    QVERIFY2(ui::uppgang(*w->form)->text().startsWith(QStringLiteral("09:5")),
             qPrintable(ui::uppgang(*w->form)->text()));
  }

  // A TZ the machine's zone cannot use (a rule beyond -14 .. +14 h, which the C
  // library reads as +24 h and so as tomorrow; a zone file that is a named pipe): the
  // window starts with the list's zone, though line 13 asks for the system's.
  void refusedMachineZone_data() {
    QTest::addColumn<QByteArray>("tz");
    QTest::newRow("XXX-999 (+24 h)") << QByteArray("XXX-999");
    QTest::newRow("XXX+999 (-24 h)") << QByteArray("XXX+999");
    QTest::newRow("a named pipe") << QByteArray("<pipe>");
  }
  void refusedMachineZone() {
    QFETCH(QByteArray, tz);
    QTemporaryDir dir;
    if (tz == "<pipe>") {
      const QByteArray pipe = QFile::encodeName(dir.filePath(QStringLiteral("zone")));
      QCOMPARE(::mkfifo(pipe.constData(), 0600), 0);
      tz = ":" + pipe;
    }
    const QByteArray oldTz = qgetenv("TZ");
    qputenv("TZ", tz);  // no tzset: a pipe would block it
    (void)Zones::TakeMachineZoneWarning();
    Zones::GuardMachineZone();  // as main() does, before the first local time
    ::alarm(30);                // a read of the pipe would block: the alarm ends the test
    auto w = shownWindow(lines(kSydney, kPlus1, false, true), QDate(2024, 1, 15), 0.5);
    ::alarm(0);
    qputenv("TZ", oldTz);
    tzset();
    QVERIFY(w);
    QVERIFY(!ui::CheckSystemZone(*w->form)->isChecked());
    QVERIFY(ui::ListBox3(*w->form)->isEnabled());  // the list's zone shows, +1 h
    QCOMPARE(ui::Memospara(*w->form).Line(Settings::kLineSystemTimeZone),
             std::string("1"));  // line 13 kept
  }

  void missingEventsSayWhy_data() {
    QTest::addColumn<QList<QByteArray>>("settings");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QStringList>(
        "tips");  // uppgang, hogstupp, nedgang, soluppgang, solhogstupp, solnedgang
    const QString none;
    QTest::newRow("Troms\u00f8, moon up, sun down all day")
        << lines(kTromso, kPlus1, true) << QDate(2024, 12, 15)
        << QStringList{QStringLiteral("The moon is up all day"),
                       QStringLiteral("No moon transit on this day"),
                       QStringLiteral("The moon is up all day"),
                       QStringLiteral("The sun is below the horizon all day"),
                       none,
                       QStringLiteral("The sun is below the horizon all day")};
    QTest::newRow("Troms\u00f8, moon down all day")
        << lines(kTromso, kPlus1, true) << QDate(2024, 12, 3)
        << QStringList{QStringLiteral("The moon is below the horizon all day"),
                       none,
                       QStringLiteral("The moon is below the horizon all day"),
                       QStringLiteral("The sun is below the horizon all day"),
                       none,
                       QStringLiteral("The sun is below the horizon all day")};
    QTest::newRow("Sydney, no moonrise")
        << lines(kSydney, kPlus11, true) << QDate(2024, 1, 2)
        << QStringList{QStringLiteral("No moonrise on this day"), none, none, none, none, none};
    // The window's own mode: each dash says that its computation has no such event
    // and where the local day's are ("*": that text for the label's event).
    QTest::newRow("Troms\u00f8, the window's own mode")
        << lines(kTromso, kPlus1, false) << QDate(2024, 12, 15)
        << QStringList{"*", "*", "*", "*", "*", "*"};
  }
  void missingEventsSayWhy() {
    QFETCH(QList<QByteArray>, settings);
    QFETCH(QDate, date);
    QFETCH(QStringList, tips);
    auto w = shownWindow(settings, date, 0.5);
    QVERIFY(w);
    TForm1& f = *w->form;
    QLabel* const values[6] = {ui::uppgang(f),    ui::hogstupp(f),    ui::nedgang(f),
                               ui::soluppgang(f), ui::solhogstupp(f), ui::solnedgang(f)};
    // The reason comes first; the sky details' lines (azimuth, twilights) follow it.
    const auto reasonOf = [](const QString& Tip) {
      const QString first = Tip.section(QLatin1Char('\n'), 0, 0);
      return first.startsWith(QLatin1String("Azimuth: ")) ||
                     first.startsWith(QLatin1String("Civil twilight: "))
                 ? QString()
                 : first;
    };
    const char* const events[6] = {"moonrise", "moon transit", "moonset",
                                   "sunrise",  "sun transit",  "sunset"};
    int dashes = 0;
    for (int i = 0; i < 6; ++i) {
      if (tips[i] == QLatin1String("*")) {
        const bool dash = values[i]->text() == QLatin1String("-");
        dashes += dash ? 1 : 0;
        QCOMPARE(reasonOf(values[i]->toolTip()),
                 dash ? QStringLiteral(
                            "No %1 in this day's computation; tick Precise times for the events of "
                            "the local day")
                            .arg(QLatin1String(events[i]))
                      : QString());
        continue;
      }
      QCOMPARE(reasonOf(values[i]->toolTip()), tips[i]);
      // A tooltip only where the label is a dash, and each dash on its own.
      if (!tips[i].isEmpty()) QCOMPARE(values[i]->text(), QStringLiteral("-"));
    }
    if (tips.first() == QLatin1String("*"))
      QVERIFY(dashes >= 2);  // the polar night's sunrise and sunset
  }

  void meanLunationSaidInTheDefaultMode_data() {
    QTest::addColumn<bool>("precise");
    QTest::newRow("the window's own mode") << false;
    QTest::newRow("Precise times") << true;
  }
  void meanLunationSaidInTheDefaultMode() {
    // The quarter days of the window's own mode come from the mean lunation: their
    // tooltips say so before the exact time, and "+/- 1 day" says the same.
    QFETCH(bool, precise);
    auto w = shownWindow(lines(kSydney, kPlus11, precise), QDate(2024, 1, 15), 0.5);
    QVERIFY(w);
    TForm1& f = *w->form;
    const QString said = QStringLiteral(
        "The day shown comes from the mean lunation, hence \"+/- 1 day\"; tick Precise times for "
        "the "
        "true phase's local day.");
    QCOMPARE(ui::PlusMinusOneDay(f)->toolTip(), precise ? QString() : said);
    for (QLabel* q : {ui::newmoon(f), ui::firstq(f), ui::fullmoon(f), ui::lastq(f)}) {
      QCOMPARE(q->toolTip().startsWith(said + QLatin1Char('\n')), !precise);
      QVERIFY2(q->toolTip().contains(QStringLiteral("2024-01-")), qPrintable(q->toolTip()));
    }
  }

  void moonAge_data() {
    QTest::addColumn<QList<QByteArray>>("settings");
    QTest::addColumn<QString>("tip");
    // 21 Dec 2026 12:00 at +1 is 11:00 UT; the new moon before it was on 9 Dec 2026
    // at 00:51:45 UT (Meeus' chapter 49, as the tool lists it): 12.42 days.
    QTest::newRow("specified") << lines(kStockholm, kPlus1, false)
                               << QStringLiteral("Moon age: 12.4 days since new moon");
    QTest::newRow("precise") << lines(kStockholm, kPlus1, true)
                             << QStringLiteral("Moon age: 12.4 days since new moon");
  }
  void moonAge() {
    QFETCH(QList<QByteArray>, settings);
    QFETCH(QString, tip);
    auto w = shownWindow(settings, QDate(2026, 12, 21), 0.5);
    QVERIFY(w);
    // The age is the first line; the phase name and the next full moon follow.
    QCOMPARE(ui::ManFasVarde(*w->form)->toolTip().section(QLatin1Char('\n'), 0, 0), tip);
    QCOMPARE(ui::MoonPhaseCaption(*w->form)->toolTip().section(QLatin1Char('\n'), 0, 0), tip);
  }

  // The sky details in the tooltips, in both modes, each also the label's accessible
  // description: Stockholm on 21 December 2026 (figures of orvana-almanac day, which
  // astro/tests checks against Astronomy Engine) and the supermoon of the 24th.
  void skyToolTips_data() {
    QTest::addColumn<QList<QByteArray>>("settings");
    QTest::newRow("specified") << lines(kStockholm, kPlus1, false);
    QTest::newRow("precise") << lines(kStockholm, kPlus1, true);
  }
  void skyToolTips() {
    QFETCH(QList<QByteArray>, settings);
    auto w = shownWindow(settings, QDate(2026, 12, 21), 0.5);
    QVERIFY(w);
    TForm1& f = *w->form;
    const QString sunRise = ui::soluppgang(f)->toolTip();
    QVERIFY2(sunRise.startsWith(QString::fromUtf8("Azimuth: 139\u00b0 SE\n")), qPrintable(sunRise));
    QVERIFY2(sunRise.contains(QString::fromUtf8("Civil twilight: 07:47:43 \u2013 15:43:47")),
             qPrintable(sunRise));
    QVERIFY(sunRise.contains(QString::fromUtf8("Nautical twilight: 06:52:19 \u2013 16:39:11")));
    QVERIFY(sunRise.contains(QString::fromUtf8("Astronomical twilight: 06:01:52 \u2013 17:29:38")));
    QVERIFY(sunRise.contains(QString::fromUtf8("Day length: 6 h 05 min (\u22120 min 10 s)")));
    QVERIFY(ui::solnedgang(f)->toolTip().startsWith(QString::fromUtf8("Azimuth: 221\u00b0 SW\n")));
    QCOMPARE(ui::uppgang(f)->toolTip(), QString::fromUtf8("Azimuth: 39\u00b0 NE"));
    QCOMPARE(ui::nedgang(f)->toolTip(), QString::fromUtf8("Azimuth: 318\u00b0 NW"));
    QCOMPARE(ui::hogstupp(f)->toolTip(), QString());  // a transit has nothing added
    for (QLabel* l : {ui::soluppgang(f), ui::solnedgang(f), ui::uppgang(f), ui::ManFasVarde(f)})
      QCOMPARE(l->accessibleDescription(), l->toolTip());
    const QString phase = ui::ManFasVarde(f)->toolTip();
    QVERIFY2(phase.contains(
                 QStringLiteral("\nPhase: waxing gibbous\nNext full moon: 2026-12-24 02:28:")),
             qPrintable(phase));
    const QString distance = ui::mandistans(f)->toolTip();
    QVERIFY2(distance.startsWith(QStringLiteral("Next perigee: 2026-12-24 09:3")),
             qPrintable(distance));
    QVERIFY(distance.contains(QStringLiteral("\nNext apogee: 2027-01-07 09:")));
    QVERIFY(!distance.contains(QStringLiteral("Supermoon")));
    QCOMPARE(ui::mandistans(f)->accessibleDescription(), distance);

    auto full = shownWindow(settings, QDate(2026, 12, 24), 0.5);
    QVERIFY(full);
    QVERIFY(ui::mandistans(*full->form)->toolTip().contains(QStringLiteral("\nSupermoon")));
    QVERIFY(ui::ManFasVarde(*full->form)->toolTip().contains(QStringLiteral("\nPhase: full moon")));
  }

  // The good fish days' cells carry the day's solunar periods and rating (tooltip and
  // accessible description); other days carry nothing.
  void fishDayNotes() {
    auto w = shownWindow(lines(kStockholm, kPlus1, false), QDate(2026, 12, 21), 0.5);
    QVERIFY(w);
    VelCal::TVelCalendar& cal = *ui::VelCalendar(*w->form);
    int fishDays = 0;
    for (int day = 1; day <= 31; ++day) {
      const QString note = cal.DayNote(day);
      QCOMPARE(note.isEmpty(), !cal.Model().IsMarked(day));
      if (note.isEmpty()) continue;
      ++fishDays;
      QVERIFY2(note.startsWith(QStringLiteral("Solunar rating: ")), qPrintable(note));
      QVERIFY(note.contains(QStringLiteral("\nMajor periods: ")));
      QVERIFY(note.contains(QStringLiteral("\nMinor periods: ")));
      QVERIFY(note.contains(QStringLiteral("tradition, not science")));
    }
    QVERIFY(fishDays > 0);
    // The cell of a fish day reads its note to a screen reader.
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(&cal);
    QVERIFY(table && table->tableInterface());
    bool read = false;
    for (int row = 1; row < table->tableInterface()->rowCount(); ++row)
      for (int col = 0; col < table->tableInterface()->columnCount(); ++col) {
        QAccessibleInterface* cell = table->tableInterface()->cellAt(row, col);
        const int day = cell ? cell->text(QAccessible::Value).toInt() : 0;
        if (day > 0 && !cal.DayNote(day).isEmpty()) {
          QVERIFY(cell->text(QAccessible::Description).contains(cal.DayNote(day)));
          read = true;
        }
      }
    QVERIFY(read);
  }

  // The month's notes are made once per month, place and zone: another day of the
  // month keeps them, another month makes its own.
  void monthNotesFollowTheMonth() {
    auto w = shownWindow(lines(kStockholm, kPlus1, false), QDate(2026, 12, 21), 0.5);
    QVERIFY(w);
    TForm1& f = *w->form;
    VelCal::TVelCalendar& cal = *ui::VelCalendar(f);
    const auto notes = [&cal] {
      QStringList n;
      for (int day = 1; day <= 31; ++day) n << cal.DayNote(day);
      return n;
    };
    const QStringList december = notes();
    const QString decemberFull = ui::fullmoon(f)->toolTip();
    QVERIFY2(decemberFull.contains(QStringLiteral("2026-12-24")), qPrintable(decemberFull));
    QVERIFY(WindowInteractions::clickCalendarDay(f, 3));
    QCoreApplication::processEvents();
    QCOMPARE(cal.Model().Day(), 3);
    QCOMPARE(notes(), december);
    QCOMPARE(ui::fullmoon(f)->toolTip(), decemberFull);
    // January from the month list (the year stays 2026).
    Orvana::TFormListBox& months = *ui::ListBox2(f);
    int january = -1;
    for (int i = 0; i < months.count() && january < 0; ++i)
      if (months.item(i)->text() == QStringLiteral("1")) january = i;
    QVERIFY(january >= 0);
    WindowInteractions::bringIntoView(months, january);
    WindowInteractions::clickListRow(months, january);
    QCoreApplication::processEvents();
    QCOMPARE(cal.Model().Month(), 1);
    // Full moon on 3 January 2026.
    QVERIFY2(ui::fullmoon(f)->toolTip().contains(QStringLiteral("2026-01-03")),
             qPrintable(ui::fullmoon(f)->toolTip()));
    int fishDays = 0;
    for (int day = 1; day <= 31; ++day) {
      QCOMPARE(cal.DayNote(day).isEmpty(), !cal.Model().IsMarked(day));
      fishDays += cal.DayNote(day).isEmpty() ? 0 : 1;
    }
    QVERIFY(fishDays > 0);
    QVERIFY(notes() != december);
  }

  // The full moon of 24 Dec 2026 (02:28:08 at +1, 356 740 km) is a supermoon; the
  // total lunar eclipse of 3 Mar 2026 happens below Stockholm's horizon, that of 28
  // Aug 2026 (partial) above it.
  void quarterTipNotes_data() {
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("note");
    QTest::newRow("supermoon") << QDate(2026, 12, 21)
                               << QString::fromUtf8("02:28:08 UTC+1 \u2014 supermoon, 357 000 km");
    QTest::newRow("eclipse not seen")
        << QDate(2026, 3, 10) << QString::fromUtf8(" \u2014 total lunar eclipse");
    QTest::newRow("eclipse seen") << QDate(2026, 8, 10)
                                  << QString::fromUtf8(" \u2014 partial lunar eclipse, seen here");
  }
  void quarterTipNotes() {
    QFETCH(QDate, date);
    QFETCH(QString, note);
    auto w = shownWindow(lines(kStockholm, kPlus1, false), date, 0.5);
    QVERIFY(w);
    const QString tip = ui::fullmoon(*w->form)->toolTip();
    QVERIFY2(tip.contains(note), qPrintable(tip));
    if (!note.contains(QLatin1String("seen")))
      QVERIFY2(!tip.contains(QLatin1String("seen")), qPrintable(tip));
    // The quarters have no notes.
    QVERIFY(!ui::firstq(*w->form)->toolTip().contains(QChar(0x2014)));
  }

  void optionLines_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("precise");
    QTest::addColumn<bool>("systemZone");
    const QByteArray twelve = settingsBytes(builtInLines());
    QTest::newRow("12 lines") << twelve << false << false;
    QTest::newRow("14 lines, both on") << twelve + "1\r\n1\r\n" << true << true;
    QTest::newRow("14 lines, both off") << twelve + "0\r\n0\r\n" << false << false;
    QTest::newRow("13 lines, precise") << twelve + "1\r\n" << true << false;
    QTest::newRow("line 12 damaged") << twelve + "1 \r\n1\r\n" << false << true;
    QTest::newRow("line 12 not ASCII") << twelve + "\xef\xbc\x91\r\n0\r\n" << false << false;
    QTest::newRow("16 lines, the extra ones kept") << twelve + "1\r\n0\r\nx\r\ny\r\n"
                                                   << true << false;
  }
  void optionLines() {
    QFETCH(QByteArray, file);
    QFETCH(bool, precise);
    QFETCH(bool, systemZone);
    auto w = openWindow(file);
    TForm1& f = *w->form;
    w->firstTick();
    QCOMPARE(ui::CheckPrecise(f)->isChecked(), precise);
    QCOMPARE(ui::VelCalendar(f)->Model().IsPrecise(), precise);
    QCOMPARE(ui::CheckSystemZone(f)->isChecked(), systemZone);
    QCOMPARE(ui::ListBox3(f)->isEnabled(), !systemZone);
    QCOMPARE(ui::Checksommar(f)->isEnabled(), !systemZone);
    QCOMPARE(ui::Check05(f)->isEnabled(), !systemZone);
    QVERIFY(w->messages.Texts.isEmpty());
    // Start-up writes the options' lines again as they were: saved unchanged from
    // line 12 on, the extra ones too (the place lines are the lists' own, rewritten).
    ui::buttonClick(ui::saveknapp(f));
    QCOMPARE(w->fileBytes().split('\n').mid(12), file.split('\n').mid(12));
  }

  void boxesWriteTheirLines() {
    // A 12-line file grows to the line a box writes; the system zone writes only
    // line 13, the zone list's lines stay; unticking gives the list's offset back.
    auto w = openWindow(settingsBytes(withLine(withLine(builtInLines(), 3, "22"), 4, "1")));
    TForm1& f = *w->form;
    w->firstTick();
    const double listOffset = ui::TimeOffset(f);
    QCOMPARE(listOffset, 11.0);
    ui::CheckPrecise(f)->click();
    QCOMPARE(ui::Memospara(f).Count(), 13);
    QCOMPARE(ui::Memospara(f).Line(12), std::string("1"));
    const Settings::TLineStore before = ui::Memospara(f);
    ui::CheckSystemZone(f)->click();
    QCOMPARE(ui::Memospara(f).Count(), 14);
    QCOMPARE(ui::Memospara(f).Line(13), std::string("1"));
    for (int n = 0; n < 13; ++n) QCOMPARE(ui::Memospara(f).Line(n), before.Line(n));
    ui::CheckSystemZone(f)->click();
    QCOMPARE(ui::Memospara(f).Line(13), std::string("0"));
    QCOMPARE(ui::TimeOffset(f), listOffset);
    QVERIFY(ui::ListBox3(f)->isEnabled());
    ui::CheckPrecise(f)->click();
    QCOMPARE(ui::Memospara(f).Line(12), std::string("0"));
    QVERIFY(!ui::VelCalendar(f)->Model().IsPrecise());
    // Only SAVE SETTINGS writes the file.
    QCOMPARE(w->fileBytes(), settingsBytes(withLine(withLine(builtInLines(), 3, "22"), 4, "1")));
  }

  void bothOffIsTheSpecifiedWindow() {
    // Ticked and unticked again, the window shows what it showed before.
    auto w = shownWindow(lines(kSydney, kPlus11, false), QDate(2024, 1, 15), 0.5);
    QVERIFY(w);
    TForm1& f = *w->form;
    const QStringList before = windowFigures(*w);
    ui::CheckPrecise(f)->click();
    w->finishAnimation();
    QVERIFY(windowFigures(*w) != before);
    ui::CheckPrecise(f)->click();
    w->finishAnimation();
    QCOMPARE(windowFigures(*w), before);
  }
};

QTEST_MAIN(TstWindowOptions)
#include "tst_windowoptions.moc"
