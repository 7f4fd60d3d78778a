// The day's sky details against reference data computed by an independent library
// (Astronomy Engine: SearchAltitude, SearchRiseSet with Horizon, SearchHourAngle,
// Horizon, SearchMoonPhase and SearchMoonQuarter; provenance and definitions in
// reference/README.md). Errors in physical units with the median, the 95th percentile
// and the worst row printed; each check fails above its stated bound.
//
// A figure tied to an altitude is left out on days on which the body's highest or lowest
// altitude of the day lies within 0.5 degrees of that altitude: there a tiny difference of
// the two theories moves the instant by many minutes or makes it appear or vanish.
#include <QtTest>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "DateCore.h"
#include "PreciseAlmanac.h"
#include "ReferenceStats.h"
#include "SkyDetails.h"

#ifndef ORVANA_REFERENCE_DIR
#error "ORVANA_REFERENCE_DIR must name the folder of the reference CSV files"
#endif

using namespace Precise;
using ReferenceStats::Errors;
using ReferenceStats::Row;

namespace {

constexpr double kNearExtremeDeg = 0.5;

std::int32_t daySerial(const std::string& isoDate) {
  int y = 0, m = 0, d = 0;
  std::sscanf(isoDate.c_str(), "%d-%d-%d", &y, &m, &d);
  return static_cast<std::int32_t>(DateCore::EncodeDate(y, m, d));
}

std::vector<Row> reference(const char* name) {
  return ReferenceStats::readCsv(std::string(ORVANA_REFERENCE_DIR) + "/" + name);
}

/// Minutes from the day's start, as the reference files give instants.
double minutesFrom(TDayInterval day, TDateTime t) { return (t - day.StartUT) * 1440; }

struct Span {
  double from, to;
};
std::vector<Span> spansOf(const std::string& cell) {
  std::vector<Span> r;
  std::size_t at = 0;
  while (at < cell.size()) {
    std::size_t end = cell.find(';', at);
    if (end == std::string::npos) end = cell.size();
    const std::string one = cell.substr(at, end - at);
    const std::size_t colon = one.find(':');
    r.push_back({std::stod(one.substr(0, colon)), std::stod(one.substr(colon + 1))});
    at = end + 1;
  }
  return r;
}

/// Great-circle angle between two places in the sky, degrees.
double separation(double alt1, double az1, double alt2, double az2) {
  const double d = M_PI / 180;
  const double c = std::sin(alt1 * d) * std::sin(alt2 * d) +
                   std::cos(alt1 * d) * std::cos(alt2 * d) * std::cos((az1 - az2) * d);
  return std::acos(std::clamp(c, -1.0, 1.0)) / d;
}

double angleDifference(double a, double b) {
  double x = std::fmod(std::fabs(a - b), 360.0);
  return x > 180 ? 360 - x : x;
}

/// One reference day and this library's figures for it.
struct Day {
  Row ref;
  std::string label;
  TDayInterval interval;
  TSkyDay sky;
  double sunMax = 0, sunMin = 0, prevSunMax = 0, prevSunMin = 0, moonMax = 0, moonMin = 0;
  bool nearSun(double altitude) const {
    return std::fabs(sunMax - altitude) < kNearExtremeDeg ||
           std::fabs(sunMin - altitude) < kNearExtremeDeg;
  }
  bool nearPreviousSun(double altitude) const {
    return std::fabs(prevSunMax - altitude) < kNearExtremeDeg ||
           std::fabs(prevSunMin - altitude) < kNearExtremeDeg;
  }
  bool nearMoonHorizon() const {
    return std::fabs(moonMax) < kNearExtremeDeg || std::fabs(moonMin) < kNearExtremeDeg;
  }
};

enum Column {
  kLat = 0,
  kLon,
  kOffset,
  kDate,
  kSunMax,
  kSunMin,
  kPrevSunMax,
  kPrevSunMin,
  kMoonMax,
  kMoonMin,
  kAstronomicalDawn,
  kNauticalDawn,
  kCivilDawn,
  kCivilDusk,
  kNauticalDusk,
  kAstronomicalDusk,
  kGolden,
  kBlue,
  kDark,
  kDayLength,
  kPreviousDayLength,
  kSunRiseAz,
  kSunSetAz,
  kMoonRiseAz,
  kMoonSetAz,
  kSunTransitAlt,
  kMoonTransitAlt,
  kMoonLowerTransit,
  kColumns
};

const std::vector<Day>& days() {
  static const std::vector<Day> all = [] {
    std::vector<Day> r;
    for (const Row& row : reference("skyday.csv")) {
      Day d;
      d.ref = row;
      d.label = row[kLat] + "," + row[kLon] + "," + row[kOffset] + "," + row[kDate];
      const double lat = std::stod(row[kLat]), lonWest = -std::stod(row[kLon]);
      const double offset = std::stod(row[kOffset]);
      const std::int32_t serial = daySerial(row[kDate]);
      d.interval = FixedOffsetDay(serial, offset);
      const TDayInterval previous = FixedOffsetDay(serial - 1, offset);
      const TBodyDay sun = SunDay(d.interval.StartUT, d.interval.EndUT, lat, lonWest);
      const TBodyDay moon = MoonDay(d.interval.StartUT, d.interval.EndUT, lat, lonWest);
      d.sky = SkyDay(d.interval, previous, lat, lonWest, sun, moon);
      d.sunMax = std::stod(row[kSunMax]);
      d.sunMin = std::stod(row[kSunMin]);
      d.prevSunMax = std::stod(row[kPrevSunMax]);
      d.prevSunMin = std::stod(row[kPrevSunMin]);
      d.moonMax = std::stod(row[kMoonMax]);
      d.moonMin = std::stod(row[kMoonMin]);
      r.push_back(d);
    }
    return r;
  }();
  return all;
}

}  // namespace

class TestSkyDetails : public QObject {
  Q_OBJECT

private slots:
  void initTestCase();
  void twilights();
  void bands();
  void dayLength();
  void azimuthsAndTransitAltitudes();
  void lowerTransit();
  void instantsAgainstFullPositions();
  void positionsNow();
  void ageAndPhases();
  void knownDay_data();
  void knownDay();
  void phaseNameRule_data();
  void phaseNameRule();
  void unusableDay();
  void runOfDaysAsFresh();
};

// A run of days (each day's previous day the one just computed) gets what each day
// computed on its own gets.
void TestSkyDetails::runOfDaysAsFresh() {
  const double lat = 66.5, lonWest = -25;
  const TBodyDay none;
  for (std::int32_t day = 46180; day < 46200; ++day) {
    const TDayInterval d = FixedOffsetDay(day, 2), previous = FixedOffsetDay(day - 1, 2);
    SkyDay(previous, FixedOffsetDay(day - 2, 2), lat, lonWest, none, none);  // the run so far
    const TSkyDay run = SkyDay(d, previous, lat, lonWest, none, none);
    SkyDay(FixedOffsetDay(day + 100, 2), d, 10, 10, none, none);  // another day in between
    const TSkyDay fresh = SkyDay(d, previous, lat, lonWest, none, none);
    QCOMPARE(run.DayLengthChangeMinutes, fresh.DayLengthChangeMinutes);
    QCOMPARE(run.DayLengthChangeMinutes,
             DayLengthMinutes(d, lat, lonWest) - DayLengthMinutes(previous, lat, lonWest));
  }
}

void TestSkyDetails::initTestCase() {
  QVERIFY2(days().size() > 800, "skyday.csv: some 880 rows expected");
  for (const Day& d : days()) {
    QCOMPARE(d.ref.size(), std::size_t(kColumns));
    QVERIFY(!d.sky.Failed);
  }
}

void TestSkyDetails::twilights() {
  struct Kind {
    const char* name;
    int column;
    double altitude;
    std::optional<TDateTime> TTwilight::*end;
    TTwilight TSkyDay::*twilight;
  };
  const Kind kinds[] = {
      {"astronomical dawn", kAstronomicalDawn, -18, &TTwilight::Dawn, &TSkyDay::Astronomical},
      {"nautical dawn", kNauticalDawn, -12, &TTwilight::Dawn, &TSkyDay::Nautical},
      {"civil dawn", kCivilDawn, -6, &TTwilight::Dawn, &TSkyDay::Civil},
      {"civil dusk", kCivilDusk, -6, &TTwilight::Dusk, &TSkyDay::Civil},
      {"nautical dusk", kNauticalDusk, -12, &TTwilight::Dusk, &TSkyDay::Nautical},
      {"astronomical dusk", kAstronomicalDusk, -18, &TTwilight::Dusk, &TSkyDay::Astronomical},
  };
  Errors all;
  int compared = 0, present = 0, absent = 0, disagreements = 0;
  QByteArray firstDisagreement;
  for (const Kind& k : kinds) {
    Errors e;
    for (const Day& d : days()) {
      if (d.nearSun(k.altitude)) continue;
      const std::string& ref = d.ref[k.column];
      const std::optional<TDateTime>& mine = (d.sky.*k.twilight).*k.end;
      ++compared;
      if (ref.empty() != !mine) {
        ++disagreements;
        if (firstDisagreement.isEmpty())
          firstDisagreement = QByteArray(k.name) + " " + d.label.c_str();
        continue;
      }
      if (!mine) {
        ++absent;
        continue;
      }
      ++present;
      const double err = std::fabs(minutesFrom(d.interval, *mine) - std::stod(ref));
      e.add(err, d.label);
      all.add(err, d.label + " " + k.name);
    }
    qInfo("%s", e.summary(k.name, "min").constData());
  }
  qInfo("%s", all.summary("twilights", "min").constData());
  qInfo("twilight slots compared %d: present in both %d, in neither %d, disagreeing %d", compared,
        present, absent, disagreements);
  QVERIFY2(disagreements == 0, firstDisagreement.constData());
  QVERIFY2(absent > 100 && present > 2000, "days with and without each twilight");
  QVERIFY2(all.quantile(0.95) <= 0.2 && all.worstOrZero() <= 1, "twilights: 0.2 min p95, 1 worst");
}

void TestSkyDetails::bands() {
  struct Band {
    const char* name;
    int column;
    double low, high;  // a limit near an extreme leaves the day out
    std::vector<TTimeSpan> TSkyDay::*spans;
    bool moon;
  };
  const Band bands[] = {
      {"golden hours", kGolden, -4, 6, &TSkyDay::GoldenHours, false},
      {"blue hours", kBlue, -6, -4, &TSkyDay::BlueHours, false},
      {"dark sky", kDark, -18, -18, &TSkyDay::DarkSky, true},
  };
  Errors all;
  int disagreements = 0, withSpans = 0, without = 0;
  QByteArray firstDisagreement;
  for (const Band& b : bands) {
    Errors e;
    for (const Day& d : days()) {
      if (d.nearSun(b.low) || d.nearSun(b.high) || (b.moon && d.nearMoonHorizon())) continue;
      const std::vector<Span> ref = spansOf(d.ref[b.column]);
      const std::vector<TTimeSpan>& mine = d.sky.*b.spans;
      if (ref.size() != mine.size()) {
        ++disagreements;
        if (firstDisagreement.isEmpty())
          firstDisagreement =
              QByteArray(b.name) + " " + d.label.c_str() + " " + d.ref[b.column].c_str();
        continue;
      }
      (ref.empty() ? without : withSpans) += 1;
      for (std::size_t i = 0; i < ref.size(); ++i) {
        for (const double err : {std::fabs(minutesFrom(d.interval, mine[i].StartUT) - ref[i].from),
                                 std::fabs(minutesFrom(d.interval, mine[i].EndUT) - ref[i].to)}) {
          e.add(err, d.label);
          all.add(err, d.label + " " + b.name);
        }
      }
    }
    qInfo("%s", e.summary(b.name, "min").constData());
  }
  qInfo("%s", all.summary("band edges", "min").constData());
  qInfo("band days with spans %d, without %d, disagreeing %d", withSpans, without, disagreements);
  QVERIFY2(disagreements == 0, firstDisagreement.constData());
  QVERIFY2(all.quantile(0.95) <= 0.2 && all.worstOrZero() <= 1, "band edges: 0.2 min p95, 1 worst");
}

void TestSkyDetails::dayLength() {
  Errors length, change;
  int polar = 0;
  for (const Day& d : days()) {
    if (d.nearSun(kSunStandardAltitude)) continue;
    const double ref = std::stod(d.ref[kDayLength]);
    length.add(std::fabs(double(d.sky.DayLengthMinutes) - ref), d.label);
    if (ref == 0 || ref == 1440) ++polar;
    if (d.nearPreviousSun(kSunStandardAltitude)) continue;
    const double refChange = ref - std::stod(d.ref[kPreviousDayLength]);
    change.add(std::fabs(double(d.sky.DayLengthChangeMinutes) - refChange), d.label);
  }
  qInfo("%s", length.summary("day length", "min").constData());
  qInfo("%s", change.summary("day length change", "min").constData());
  QVERIFY2(polar > 20, "polar days and nights in the data");
  QVERIFY2(length.worstOrZero() <= 0.2, "day length within 0.2 min");
  QVERIFY2(change.worstOrZero() <= 0.2, "day length change within 0.2 min");
}

void TestSkyDetails::azimuthsAndTransitAltitudes() {
  struct Figure {  // NOLINT(clang-analyzer-optin.performance.Padding): read as a table
    const char* name;
    int column;
    std::optional<Real> TSkyDay::*value;
    bool moon;
    bool azimuth;
    double bound;
  };
  const Figure figures[] = {
      {"sun rise azimuth", kSunRiseAz, &TSkyDay::SunRiseAzimuth, false, true, 0.05},
      {"sun set azimuth", kSunSetAz, &TSkyDay::SunSetAzimuth, false, true, 0.05},
      {"moon rise azimuth", kMoonRiseAz, &TSkyDay::MoonRiseAzimuth, true, true, 0.05},
      {"moon set azimuth", kMoonSetAz, &TSkyDay::MoonSetAzimuth, true, true, 0.05},
      {"sun transit altitude", kSunTransitAlt, &TSkyDay::SunTransitAltitude, false, false, 0.01},
      {"moon transit altitude", kMoonTransitAlt, &TSkyDay::MoonTransitAltitude, true, false, 0.03},
  };
  for (const Figure& f : figures) {
    Errors e;
    for (const Day& d : days()) {
      if (f.azimuth && (f.moon ? d.nearMoonHorizon() : d.nearSun(kSunStandardAltitude))) continue;
      const std::string& ref = d.ref[f.column];
      const std::optional<Real>& mine = d.sky.*f.value;
      if (ref.empty() || !mine) continue;
      e.add(f.azimuth ? angleDifference(double(*mine), std::stod(ref))
                      : std::fabs(double(*mine) - std::stod(ref)),
            d.label);
    }
    qInfo("%s", e.summary(f.name, "deg").constData());
    QVERIFY2(e.values.size() > 300, f.name);
    QVERIFY2(e.worstOrZero() <= f.bound, f.name);
  }
}

void TestSkyDetails::lowerTransit() {
  Errors e;
  int disagreements = 0;
  for (const Day& d : days()) {
    const std::string& ref = d.ref[kMoonLowerTransit];
    const auto& mine = d.sky.MoonLowerTransit;
    if (ref.empty() != !mine) {
      // A passage within a minute of the day's edge may fall on either side.
      const double at = ref.empty() ? minutesFrom(d.interval, *mine) : std::stod(ref);
      if (at > 1 && at < 1439) ++disagreements;
      continue;
    }
    if (mine) e.add(std::fabs(minutesFrom(d.interval, *mine) - std::stod(ref)), d.label);
  }
  qInfo("%s", e.summary("moon lower transit", "min").constData());
  QCOMPARE(disagreements, 0);
  QVERIFY2(e.worstOrZero() <= 0.2, "lower transit within 0.2 min");
}

// The day's figures come from places interpolated over the day; each twilight and band
// edge must stay within 0.05 s of the root on full positions at every instant
// (SunHorizontal): the sun's altitude minus the limit changes sign between 0.05 s before
// and 0.05 s after it; the moon's lower passage likewise on its full topocentric hour
// angle (HorizonClearance), which passes from +180 to -180 degrees there. Days on which
// the sun's extreme lies within 0.5 degrees of the limit are left out (there the altitude
// barely changes).
void TestSkyDetails::instantsAgainstFullPositions() {
  constexpr double kHalfWindow = 0.05 / 86400;
  long checked = 0;
  int failed = 0;
  std::string failures;
  const auto fail = [&](const Day& d, const char* what) {
    if (++failed <= 5) failures += d.label + " " + what + "; ";
  };
  for (const Day& d : days()) {
    const double lat = std::stod(d.ref[kLat]), lonWest = -std::stod(d.ref[kLon]);
    const auto sunCrossing = [&](const std::optional<TDateTime>& t, double limit,
                                 const char* what) {
      if (!t || d.nearSun(limit)) return;
      ++checked;
      const Real before = SunHorizontal(*t - kHalfWindow, lat, lonWest).AltitudeDeg - limit;
      const Real after = SunHorizontal(*t + kHalfWindow, lat, lonWest).AltitudeDeg - limit;
      if ((before < 0) == (after < 0)) fail(d, what);
    };
    const TTwilight* twilights[] = {&d.sky.Civil, &d.sky.Nautical, &d.sky.Astronomical};
    const double limits[] = {kCivilTwilightAltitude, kNauticalTwilightAltitude,
                             kAstronomicalTwilightAltitude};
    for (int k = 0; k < 3; ++k) {
      sunCrossing(twilights[k]->Dawn, limits[k], "dawn");
      sunCrossing(twilights[k]->Dusk, limits[k], "dusk");
    }
    // A golden hour's edges lie on -4 or +6 degrees, a blue hour's on -6 or -4 (the ends
    // cut by the day's start or end are no crossings).
    const auto bandEdges = [&](const std::vector<TTimeSpan>& spans, double lo, double hi) {
      for (const TTimeSpan& s : spans)
        for (const TDateTime t : {s.StartUT, s.EndUT}) {
          if (t == d.interval.StartUT || t == d.interval.EndUT) continue;
          const Real alt = SunHorizontal(t, lat, lonWest).AltitudeDeg;
          sunCrossing(t, std::fabs(alt - lo) < std::fabs(alt - hi) ? lo : hi, "band edge");
        }
    };
    bandEdges(d.sky.GoldenHours, kGoldenHourLowAltitude, kGoldenHourHighAltitude);
    bandEdges(d.sky.BlueHours, kBlueHourLowAltitude, kGoldenHourLowAltitude);
    if (d.sky.MoonLowerTransit) {
      ++checked;
      Real before = 0, after = 0;
      HorizonClearance(false, *d.sky.MoonLowerTransit - kHalfWindow, lat, lonWest, &before);
      HorizonClearance(false, *d.sky.MoonLowerTransit + kHalfWindow, lat, lonWest, &after);
      if (!(before > 90 && after < -90)) fail(d, "lower transit");
    }
  }
  qInfo("%ld sky instants against full positions, %d farther than 0.05 s", checked, failed);
  QVERIFY(checked > 10000);
  QVERIFY2(failed == 0, failures.c_str());
}

void TestSkyDetails::positionsNow() {
  Errors sun, moon;
  for (const Row& r : reference("skynow.csv")) {
    const double lat = std::stod(r[0]), lonWest = -std::stod(r[1]);
    const double now = std::stod(r[4]);
    const std::string label = r[0] + "," + r[1] + "," + r[4];
    const THorizontalPlace s = SunHorizontal(now, lat, lonWest);
    const THorizontalPlace m = MoonHorizontal(now, lat, lonWest);
    sun.add(
        separation(double(s.AltitudeDeg), double(s.AzimuthDeg), std::stod(r[5]), std::stod(r[6])),
        label);
    moon.add(
        separation(double(m.AltitudeDeg), double(m.AzimuthDeg), std::stod(r[7]), std::stod(r[8])),
        label);
  }
  qInfo("%s", sun.summary("sun now", "deg").constData());
  qInfo("%s", moon.summary("moon now", "deg").constData());
  QVERIFY2(sun.worstOrZero() <= 0.02, "sun's place within 0.02 deg");
  QVERIFY2(moon.worstOrZero() <= 0.05, "moon's place within 0.05 deg");
}

void TestSkyDetails::ageAndPhases() {
  static const std::map<std::string, TPhaseKind> kKinds = {
      {"new_moon", TPhaseKind::NewMoon},
      {"first_quarter", TPhaseKind::FirstQuarter},
      {"full_moon", TPhaseKind::FullMoon},
      {"last_quarter", TPhaseKind::LastQuarter}};
  Errors age, next;
  int names = 0, nameDisagreements = 0, supermoonDays = 0, fullMoonDays = 0;
  QByteArray firstName;
  for (const Row& r : reference("skynow.csv")) {
    const double lat = std::stod(r[0]), lonWest = -std::stod(r[1]);
    const TDayInterval day = FixedOffsetDay(daySerial(r[3]), std::stod(r[2]));
    const double now = std::stod(r[4]);
    const std::string label = r[0] + "," + r[1] + "," + r[2] + "," + r[3] + "," + r[4];
    const TSkyNow sky = SkyAt(now, day, lat, lonWest);
    const double refAge = std::stod(r[9]);
    if (refAge > 0.01)  // just after a new moon the two may name different ones
      age.add(std::fabs(double(sky.MoonAgeDays) - refAge) * 1440, label);
    ++names;
    if (r[10] != PhaseNameText(sky.PhaseName)) {
      ++nameDisagreements;
      if (firstName.isEmpty())
        firstName =
            QByteArray(label.c_str()) + ": " + r[10].c_str() + " / " + PhaseNameText(sky.PhaseName);
    }
    QCOMPARE(PhaseNameText(PhaseNameAt(now, day)), PhaseNameText(sky.PhaseName));
    QCOMPARE(sky.NextPhases.size(), std::size_t(4));
    std::size_t at = 0;
    for (const TMoonPhase& p : sky.NextPhases) {
      const std::size_t end = r[11].find(';', at);
      const std::string one = r[11].substr(at, end - at);
      const std::size_t sign = one.find('@');
      QCOMPARE(p.Kind, kKinds.at(one.substr(0, sign)));
      next.add(std::fabs(p.UT - std::stod(one.substr(sign + 1))) * 1440, label);
      at = end + 1;
    }
    const std::optional<bool> supermoon = Supermoon(day);
    QCOMPARE(supermoon.has_value(), !r[12].empty());
    if (supermoon) {
      ++fullMoonDays;
      const double km = std::stod(r[12]);
      if (std::fabs(km - double(kSupermoonDistanceKm)) > 30)
        QCOMPARE(*supermoon, km < double(kSupermoonDistanceKm));
      supermoonDays += *supermoon ? 1 : 0;
    }
  }
  qInfo("%s", age.summary("moon age", "min").constData());
  qInfo("%s", next.summary("next phases", "min").constData());
  qInfo("phase names %d, disagreeing %d; full-moon days %d, supermoons %d", names,
        nameDisagreements, fullMoonDays, supermoonDays);
  QVERIFY2(nameDisagreements == 0, firstName.constData());
  QVERIFY2(age.worstOrZero() <= 1, "moon age within 1 min");
  QVERIFY2(next.worstOrZero() <= 1, "next phases within 1 min");
  QVERIFY(supermoonDays > 0 && supermoonDays < fullMoonDays);
}

void TestSkyDetails::knownDay_data() {
  QTest::addColumn<double>("latitude");
  QTest::addColumn<double>("longitudeEast");
  QTest::addColumn<double>("offset");
  QTest::addColumn<QString>("date");
  QTest::addColumn<QStringList>("expected");   // local times, "" for none
  QTest::addColumn<double>("dayLength");       // minutes
  QTest::addColumn<double>("sunRiseAzimuth");  // degrees, NaN for no sunrise
  // Astronomy Engine (skyday.csv): civil, nautical and astronomical dawn and dusk, the
  // day length and the sunrise azimuth.
  QTest::newRow("Stockholm, December solstice")
      << 59.33 << 18.07 << 1.0 << "2026-12-21"
      << QStringList{"07:47:43", "15:43:47", "06:52:19", "16:39:11", "06:01:52", "17:29:38"}
      << 364.7761 << 139.0498;
  QTest::newRow("Stockholm, June solstice: civil only")
      << 59.33 << 18.07 << 2.0 << "2026-06-21"
      << QStringList{"01:59:01", "23:40:01", "", "", "", ""} << 1117.3455 << 36.4503;
  QTest::newRow("Tromso, polar night: no sunrise")
      << 69.65 << 18.96 << 1.0 << "2026-12-21"
      << QStringList{"09:31:15", "13:53:08", "07:46:42", "15:37:40", "06:28:19", "16:56:04"} << 0.0
      << std::nan("");
}

void TestSkyDetails::knownDay() {
  QFETCH(double, latitude);
  QFETCH(double, longitudeEast);
  QFETCH(double, offset);
  QFETCH(QString, date);
  QFETCH(QStringList, expected);
  QFETCH(double, dayLength);
  QFETCH(double, sunRiseAzimuth);
  const std::int32_t serial = daySerial(date.toStdString());
  const TDayInterval day = FixedOffsetDay(serial, offset);
  const TBodyDay sun = SunDay(day.StartUT, day.EndUT, latitude, -longitudeEast);
  const TBodyDay moon = MoonDay(day.StartUT, day.EndUT, latitude, -longitudeEast);
  const TSkyDay sky =
      SkyDay(day, FixedOffsetDay(serial - 1, offset), latitude, -longitudeEast, sun, moon);
  const std::optional<TDateTime> got[6] = {sky.Civil.Dawn,        sky.Civil.Dusk,
                                           sky.Nautical.Dawn,     sky.Nautical.Dusk,
                                           sky.Astronomical.Dawn, sky.Astronomical.Dusk};
  for (int i = 0; i < 6; ++i) {
    if (expected[i].isEmpty()) {
      QVERIFY2(!got[i], qPrintable(QString::number(i)));
      continue;
    }
    QVERIFY2(got[i], qPrintable(expected[i]));
    const QTime t = QTime::fromString(expected[i], "HH:mm:ss");
    const double local = (Real(*got[i]) - day.StartUT) * 86400;
    QVERIFY2(std::fabs(local - t.msecsSinceStartOfDay() / 1000.0) <= 12,
             qPrintable(expected[i]));  // 12 s: the stated tolerance of the example
  }
  QVERIFY(std::fabs(double(sky.DayLengthMinutes) - dayLength) < 0.2);
  if (std::isnan(sunRiseAzimuth)) {
    QVERIFY(!sun.Rise && !sky.SunRiseAzimuth);
  } else {
    QVERIFY(sky.SunRiseAzimuth);
    QVERIFY(std::fabs(double(*sky.SunRiseAzimuth) - sunRiseAzimuth) < 0.05);
  }
}

void TestSkyDetails::phaseNameRule_data() {
  QTest::addColumn<double>("ut");
  QTest::addColumn<double>("offset");
  QTest::addColumn<QString>("name");
  // The full moon of 2026-12-24 01:28 UT (Astronomy Engine: serial 46380.0616): its
  // whole local day is "full moon", the days beside it are gibbous.
  QTest::newRow("full-moon day, before it") << 46379.97 << 1.0 << "full moon";
  QTest::newRow("full-moon day, after it") << 46380.90 << 1.0 << "full moon";
  QTest::newRow("the evening before") << 46379.90 << 1.0 << "waxing gibbous";
  QTest::newRow("the day after") << 46381.50 << 1.0 << "waning gibbous";
  // At -3 the full moon's local date is the 23rd: the 24th is waning.
  QTest::newRow("same instant, offset -3") << 46380.20 << -3.0 << "waning gibbous";
  // The new moon of 2027-01-07 20:25 UT (serial 46394.8508): the days around it.
  QTest::newRow("new-moon day") << 46394.50 << 0.0 << "new moon";
  QTest::newRow("before the new moon") << 46393.50 << 0.0 << "waning crescent";
  QTest::newRow("after the new moon") << 46395.50 << 0.0 << "waxing crescent";
}

void TestSkyDetails::phaseNameRule() {
  QFETCH(double, ut);
  QFETCH(double, offset);
  QFETCH(QString, name);
  const auto localDay = static_cast<std::int32_t>(std::floor(ut + offset / 24));
  QCOMPARE(QString(PhaseNameText(PhaseNameAt(ut, FixedOffsetDay(localDay, offset)))), name);
}

void TestSkyDetails::unusableDay() {
  const TDayInterval day = FixedOffsetDay(46377, 1);
  const TBodyDay none;
  QVERIFY(SkyDay(day, day, std::nan(""), 0, none, none).Failed);
  QVERIFY(SkyDay({day.EndUT, day.StartUT}, day, 50, 0, none, none).Failed);
  QCOMPARE(DayLengthMinutes(day, std::nan(""), 0), Real(0));
  // Polar day and night: the whole day and nothing.
  QCOMPARE(DayLengthMinutes(FixedOffsetDay(46194, 0), 80, 0), Real(1440));
  QCOMPARE(DayLengthMinutes(FixedOffsetDay(46377, 0), 80, 0), Real(0));
}

QTEST_APPLESS_MAIN(TestSkyDetails)
#include "tst_skydetails.moc"
