// orvana-almanac events: the sky events of a span, their kinds, their JSON keys, text
// lines and calendar entries, and the argument errors (exit 2, one line). The
// figures themselves are the library's, checked against outside data in astro/tests.
#include "AlmanacTestSupport.h"

#include <nlohmann/json.hpp>

#include <QtTest>

#include <cmath>
#include <set>
#include <string>

using namespace AlmanacTest;

namespace {

nlohmann::json runJson(const QStringList& args) {
  const Run r = runTool(args + QStringList{"--format", "json"});
  if (r.rc != 0) qWarning("%s", r.err.c_str());
  return nlohmann::json::parse(r.out);
}

int count(const std::string& text, const std::string& what) {
  int n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// The value of an ICS property line "NAME:value" of each event, in order.
std::vector<std::string> icsValues(const std::string& ics, const std::string& name) {
  std::vector<std::string> out;
  std::size_t at = 0;
  const std::string key = "\r\n" + name + ":";
  while ((at = ics.find(key, at)) != std::string::npos) {
    at += key.size();
    out.push_back(ics.substr(at, ics.find("\r\n", at) - at));
  }
  return out;
}

double dayTime(int y, int m, int d, int hh, int mm, int ss) {
  return DateCore::EncodeDate(y, m, d) + (hh * 3600 + mm * 60 + ss) / 86400.0;
}

}  // namespace

class TestEvents : public QObject {
  Q_OBJECT

private slots:
  void initTestCase() { pinTimeZoneUtc(); }
  void cleanupTestCase() { unpinTimeZone(); }

  // A year of phases into a calendar needs no place and holds just the phases: 49 in
  // 2027, each an instant (DTEND = DTSTART, not busy), with its exact time.
  void phasesIcs() {
    const Run r = runTool({"events", "--from", "2027-01-01", "--to", "2027-12-31", "--kind",
                           "phases", "--format", "ics"});
    QCOMPARE(r.rc, 0);
    QCOMPARE(count(r.out, "BEGIN:VEVENT"), 49);
    const auto starts = icsValues(r.out, "DTSTART");
    const auto ends = icsValues(r.out, "DTEND");
    QCOMPARE(starts.size(), std::size_t(49));
    QVERIFY(starts == ends);
    for (const std::string& s : starts) QVERIFY2(s.size() == 16 && s.back() == 'Z', s.c_str());
    QCOMPARE(count(r.out, "TRANSP:TRANSPARENT"), 49);
    QCOMPARE(icsValues(r.out, "DESCRIPTION").size(), std::size_t(49));
    const auto uids = icsValues(r.out, "UID");
    QCOMPARE(std::set<std::string>(uids.begin(), uids.end()).size(), std::size_t(49));
    QCOMPARE(count(r.out, "fish"), 0);
    // The first full moon of 2027: 2027-01-22 12:17 UT (Astronomy Engine: 12:17:11).
    QVERIFY(r.out.find("DTSTART:20270122T1217") != std::string::npos);
    // The same span again: the same UIDs.
    const Run again = runTool({"events", "--from", "2027-01-01", "--to", "2027-12-31", "--kind",
                               "phases", "--format", "ics"});
    QVERIFY(icsValues(again.out, "UID") == uids);
  }

  // The total solar eclipse of 2027-08-02 with Cairo's local circumstances.
  void cairoEclipse() {
    const auto j = runJson({"events", "--from", "2027-08-01", "--to", "2027-08-03", "--kind",
                            "eclipses", "--lat", "30.04", "--lon", "31.24"});
    QCOMPARE(j.at("latitude").get<double>(), 30.04);
    QCOMPARE(j.at("longitude").get<double>(), 31.24);
    const auto& events = j.at("events");
    QCOMPARE(events.size(), std::size_t(1));
    const auto& e = events.at(0);
    QCOMPARE(e.at("type").get<std::string>(), std::string("solar_eclipse"));
    QCOMPARE(e.at("kind").get<std::string>(), std::string("total"));
    // Astronomy Engine: greatest 10:06:34 UT at 25.49 N 33.19 E.
    QVERIFY(std::fabs(e.at("time").get<double>() - dayTime(2027, 8, 2, 10, 6, 34)) * 1440 < 0.5);
    QVERIFY(std::fabs(e.at("latitude").get<double>() - 25.49) < 0.1);
    QVERIFY(std::fabs(e.at("longitude").get<double>() - 33.19) < 0.1);
    const auto& l = e.at("local");
    QCOMPARE(l.at("kind").get<std::string>(), std::string("partial"));
    QVERIFY(l.at("total_begin").is_null() && l.at("total_end").is_null());
    // Cairo: 08:33 .. 11:16 UT, greatest 09:55:44, the sun 78 degrees up, 0.95 covered.
    QVERIFY(std::fabs(l.at("begin").get<double>() - dayTime(2027, 8, 2, 8, 33, 0)) * 1440 < 1);
    QVERIFY(std::fabs(l.at("end").get<double>() - dayTime(2027, 8, 2, 11, 16, 0)) * 1440 < 1);
    QVERIFY(std::fabs(l.at("peak").get<double>() - dayTime(2027, 8, 2, 9, 55, 44)) * 1440 < 0.5);
    QVERIFY(std::fabs(l.at("sun_altitude_at_peak").get<double>() - 78) < 1);
    QVERIFY(std::fabs(l.at("obscuration").get<double>() - 0.95) < 0.01);
    QCOMPARE(l.at("seen").get<bool>(), true);
    // Without a place: no local circumstances at all.
    const auto g =
        runJson({"events", "--from", "2027-08-01", "--to", "2027-08-03", "--kind", "eclipses"});
    QVERIFY(!g.at("events").at(0).contains("local"));
    QVERIFY(g.at("latitude").is_null());
  }

  void textLine() {
    const Run r = runTool({"events", "--from", "2027-08-02", "--to", "2027-08-02", "--kind",
                           "eclipses", "--lat", "30.04", "--lon", "31.24"});
    QCOMPARE(r.rc, 0);
    QCOMPARE(r.out,
             std::string("2027-08-02 10:06 UTC total solar eclipse, greatest at 25.5° N 33.2° E; "
                         "seen here: partial, 95 % of the sun's area covered\n"));
  }

  // Every kind in time order; a supermoon below 360 000 km; the zone's offset of each
  // instant.
  void allKinds() {
    const auto j =
        runJson({"events", "--from", "2026-01-01", "--to", "2026-12-31", "--tz", "Europe/Berlin"});
    std::set<std::string> types;
    double previous = 0;
    int supermoons = 0;
    for (const auto& e : j.at("events")) {
      types.insert(e.at("type").get<std::string>());
      QVERIFY(e.at("time").get<double>() >= previous);
      previous = e.at("time").get<double>();
      if (e.at("type") == "full_moon") {
        const bool super = e.at("supermoon").get<bool>();
        QCOMPARE(super, e.at("distance_km").get<double>() < 360000);
        supermoons += super;
      }
    }
    QCOMPARE(types.size(), std::size_t(12));
    QVERIFY(supermoons >= 1);  // 2026-12-24, 356 740 km
    QCOMPARE(j.at("time_zone").get<std::string>(), std::string("Europe/Berlin"));
    const auto& first = j.at("events").at(0);
    QVERIFY(first.at("iso").get<std::string>().ends_with("+01:00"));
  }

  // CSV: RFC 4180 records, one per event, the same events as the JSON.
  void csvForm() {
    const Run r =
        runTool({"events", "--from", "2026-08-27", "--to", "2026-08-29", "--format", "csv"});
    QCOMPARE(r.rc, 0);
    QCOMPARE(count(r.out, "\r\n"), 3);
    QVERIFY(r.out.starts_with("type,time,iso,text\r\nlunar_eclipse,46262.17568"));
    QVERIFY(r.out.find(",2026-08-28T04:12:59+00:00,partial lunar eclipse; umbral magnitude 0.935 "
                       "(fraction of the moon's diameter in the umbra)\r\nfull_moon,46262.17945") !=
            std::string::npos);
    QVERIFY(r.out.ends_with(",2026-08-28T04:18:25+00:00,full moon; 390 398 km\r\n"));
  }

  void defaultSpan() {
    // Today (2026-12-20, the tests' clock) to a year later: the December solstice of
    // 2026 and the seasons of 2027 up to September.
    const auto j = runJson({"events", "--kind", "seasons"});
    QCOMPARE(j.at("from").get<std::string>(), std::string("2026-12-20"));
    QCOMPARE(j.at("to").get<std::string>(), std::string("2027-12-20"));
    QCOMPARE(j.at("events").size(), std::size_t(4));
  }

  // range --kind: only what is asked for, in a calendar; no place for place-free
  // kinds; the other forms refuse it.
  void rangeKinds() {
    const Run r = runTool({"range", "--from", "2027-08-01", "--to", "2027-08-31", "--kind",
                           "phases,eclipses,apsides", "--format", "ics"});
    QCOMPARE(r.rc, 0);
    QCOMPARE(count(r.out, "SUMMARY:Good fish day"), 0);
    QCOMPARE(count(r.out, "SUMMARY:Total solar eclipse"), 1);
    QCOMPARE(count(r.out, "SUMMARY:New moon"), 2);  // 08-02 and 08-31
    QVERIFY(count(r.out, "SUMMARY:Moon at perigee") >= 1 &&
            count(r.out, "SUMMARY:Moon at apogee") >= 1);
    QCOMPARE(count(r.out, "BEGIN:VEVENT"), count(r.out, "DESCRIPTION:"));
    // The eclipse from first to last contact on the Earth (07:30 .. 12:42 UT).
    QVERIFY(r.out.find("DTSTART:20270802T0730") != std::string::npos);
    QVERIFY(r.out.find("DTEND:20270802T1242") != std::string::npos);
    // Fish days need a place (the tests run where no settings file is).
    const Run fish = runTool({"range", "--from", "2027-08-01", "--to", "2027-08-31", "--kind",
                              "fish", "--format", "ics"});
    QCOMPARE(fish.rc, 2);
    const Run json = runTool({"range", "--from", "2027-08-01", "--to", "2027-08-31", "--kind",
                              "phases", "--format", "json"});
    QCOMPARE(json.rc, 2);
    QVERIFY(json.err.find("--kind") != std::string::npos);
    const Run bad = runTool({"range", "--from", "2027-08-01", "--to", "2027-08-31", "--kind",
                             "moons", "--format", "ics"});
    QCOMPARE(bad.rc, 2);
    QVERIFY(bad.err.find("moons") != std::string::npos);
    // With the converged almanac a phase is an instant: DTEND equal to DTSTART.
    const Run precise = runTool({"range", "--from", "2027-08-01", "--to", "2027-08-10", "--lat",
                                 "30", "--lon", "31", "--precise", "--format", "ics"});
    QCOMPARE(precise.rc, 0);
    QVERIFY(precise.out.find("DTSTART:20270802T1004") != std::string::npos);
    QVERIFY(precise.out.find("DTEND:20270802T1004") != std::string::npos);
  }

  void badInput_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("names");
    QTest::newRow("unknown kind") << QStringList{"--kind", "phases,fish"} << "fish";
    QTest::newRow("empty word") << QStringList{"--kind", "phases,"} << "--kind";
    QTest::newRow("empty kind") << QStringList{"--kind", ""} << "--kind";
    QTest::newRow("from after to")
        << QStringList{"--from", "2027-02-01", "--to", "2027-01-01"} << "after";
    QTest::newRow("over 1000 years")
        << QStringList{"--from", "1600-01-01", "--to", "2600-01-01"} << "1000 years";
    QTest::newRow("before 1583") << QStringList{"--from", "1582-12-31"} << "1582-12-31";
    QTest::newRow("after 3000") << QStringList{"--to", "3001-01-01"} << "3001-01-01";
    QTest::newRow("bad format") << QStringList{"--format", "xml"} << "xml";
    QTest::newRow("lat alone") << QStringList{"--lat", "30"} << "--lon";
  }

  void badInput() {
    QFETCH(QStringList, args);
    QFETCH(QString, names);
    const Run r = runTool(QStringList{"events"} + args);
    QCOMPARE(r.rc, 2);
    QVERIFY(r.out.empty());
    QCOMPARE(count(r.err, "\n"), 1);
    QVERIFY2(r.err.find(names.toStdString()) != std::string::npos, r.err.c_str());
  }

  // The output is written an event at a time: the JSON is exactly one dump of the
  // whole object with two spaces' indent (with events nested two levels deep, and with
  // none), and --output gets the bytes the output gets, in every form.
  void writtenAsOneDocument_data() {
    QTest::addColumn<QStringList>("args");
    QTest::newRow("two years, every kind, Cairo")
        << QStringList{"--from", "2027-01-01", "--to",  "2028-12-31", "--lat",
                       "30.04",  "--lon",      "31.24", "--tz",       "Africa/Cairo"};
    QTest::newRow("an eclipse with local circumstances")
        << QStringList{"--from",   "2027-08-01", "--to",  "2027-08-03", "--kind",
                       "eclipses", "--lat",      "30.04", "--lon",      "31.24"};
    QTest::newRow("no event") << QStringList{"--from",     "2027-08-05", "--to",
                                             "2027-08-06", "--kind",     "eclipses"};
  }
  void writtenAsOneDocument() {
    QFETCH(QStringList, args);
    const Run json = runTool(QStringList{"events"} + args + QStringList{"--format", "json"});
    QCOMPARE(json.rc, 0);
    const auto whole = nlohmann::ordered_json::parse(json.out);
    QCOMPARE(json.out, whole.dump(2) + "\n");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // DTSTAMP is the clock's second at the run: left out of the comparison.
    const auto withoutStamp = [](std::string text) {
      for (std::size_t at = 0; (at = text.find("\r\nDTSTAMP:", at)) != std::string::npos;)
        text.erase(at, text.find("\r\n", at + 2) - at);
      return text;
    };
    for (const char* format : {"text", "csv", "json", "ics"}) {
      const QStringList common = QStringList{"events"} + args + QStringList{"--format", format};
      const Run out = runTool(common);
      const QString path = dir.filePath(QString("events.") + format);
      const Run file = runTool(common + QStringList{"--output", path});
      QCOMPARE(file.rc, 0);
      QVERIFY(file.out.empty());
      QFile f(path);
      QVERIFY(f.open(QIODevice::ReadOnly));
      QCOMPARE(withoutStamp(f.readAll().toStdString()), withoutStamp(out.out));
    }
  }
};

QTEST_APPLESS_MAIN(TestEvents)
#include "tst_events.moc"
