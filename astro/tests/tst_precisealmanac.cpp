// The converged local-day almanac, the true phases, the illumination, the seasons and
// Delta T against reference data computed by an independent library (Astronomy
// Engine; provenance and definitions in reference/README.md), and the book's worked
// examples. Errors are printed in physical units with the worst row; each check fails
// above its stated bound.
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "DateCore.h"
#include "DeltaT.h"
#include "MoonAge.h"
#include "MoonPhases.h"
#include "PreciseAlmanac.h"
#include "ReferenceStats.h"
#include "TimeFunc.h"

#ifndef ORVANA_REFERENCE_DIR
#error "ORVANA_REFERENCE_DIR must name the folder of the reference CSV files"
#endif

using namespace Precise;

namespace {

using ReferenceStats::Errors;
using ReferenceStats::Row;

std::vector<Row> readCsv(const char* name) {
  return ReferenceStats::readCsv(std::string(ORVANA_REFERENCE_DIR) + "/" + name);
}

double number(const std::string& s) { return std::stod(s); }

constexpr double kMinutesPerDay = 1440;

std::int32_t daySerial(const std::string& isoDate) {
  int y = 0, m = 0, d = 0;
  std::sscanf(isoDate.c_str(), "%d-%d-%d", &y, &m, &d);
  return static_cast<std::int32_t>(DateCore::EncodeDate(y, m, d));
}

const char* bandOf(double latitude) {
  const double a = std::fabs(latitude);
  return a < 15 ? "equator" : a < 55 ? "mid" : "high";
}

}  // namespace

class TestPreciseAlmanac : public QObject {
  Q_OBJECT

private slots:
  void riseTransitSet();
  void eventsAgainstFullPositions();
  void phaseInstants();
  void moonAge();
  void phaseBookExample_data();
  void phaseBookExample();
  void illumination();
  void seasons();
  void deltaT();
  void deltaTRoundTrip();
  void failedSearch();
  void sunApparentLongitudeOnce();
};

void TestPreciseAlmanac::riseTransitSet() {
  const auto rows = readCsv("riseset.csv");
  QVERIFY2(rows.size() == 5750, "riseset.csv: 5750 rows expected");
  static const char* kKinds[] = {"rise", "transit", "set"};
  // errors[band or "all"][body + kind], minutes.
  std::map<std::string, std::map<std::string, Errors>> errors;
  long eventSlots = 0, agreeing = 0, statesChecked = 0, statesAgreeing = 0;
  std::string firstDisagreement;
  for (const Row& r : rows) {
    QVERIFY(r.size() >= 11);
    const double lat = number(r[0]), lonEast = number(r[1]), offset = number(r[2]);
    const bool isSun = r[4] == "sun";
    const TDayInterval day = FixedOffsetDay(daySerial(r[3]), offset);
    const double lonWest = -lonEast;  // the reference data speaks east-positive
    const TBodyDay got = isSun ? SunDay(day.StartUT, day.EndUT, lat, lonWest)
                               : MoonDay(day.StartUT, day.EndUT, lat, lonWest);
    QVERIFY(!got.Failed);
    const bool graze = r[9] == "1" || r[10] == "1";
    const std::optional<TDateTime> mine[3] = {got.Rise, got.Transit, got.Set};
    const std::string label = r[0] + "," + r[1] + "," + r[2] + "," + r[3] + "," + r[4];
    for (int k = 0; k < 3; ++k) {
      const std::string& ref = r[5 + k];
      ++eventSlots;
      if (ref.empty() == !mine[k].has_value()) {
        ++agreeing;
      } else if (firstDisagreement.empty()) {
        firstDisagreement = label + " " + kKinds[k] + (ref.empty() ? " (none in the reference)"
                                                                   : " (none here)");
      }
      if (ref.empty() || !mine[k] || (graze && k != 1))
        continue;
      const double e = std::fabs(*mine[k] - number(ref)) * kMinutesPerDay;
      const std::string name = std::string(r[4]) + " " + kKinds[k];
      errors["all"][name].add(e, label);
      errors[bandOf(lat)][name].add(e, label);
    }
    if (!r[8].empty()) {
      ++statesChecked;
      const TAllDay want = r[8] == "up" ? TAllDay::Up : TAllDay::Down;
      if (got.AllDay == want)
        ++statesAgreeing;
    }
  }
  for (const char* band : {"equator", "mid", "high", "all"})
    for (auto& [name, e] : errors[band])
      qInfo().noquote() << QByteArray(band).leftJustified(8) + e.summary(name.c_str(), "min");
  const double agreement = double(agreeing) / eventSlots;
  qInfo("'none' agreement: %ld of %ld event slots (%.3f %%); first disagreement: %s", agreeing,
        eventSlots, 100 * agreement, firstDisagreement.c_str());
  qInfo("up/down all day: %ld of %ld agree", statesAgreeing, statesChecked);
  // Bounds: the sun within 0.2 min at the 95th percentile and 1 min at worst, the moon
  // within 0.5 and 2 min (rise and set on graze days excluded).
  for (const char* kind : kKinds) {
    Errors& sun = errors["all"][std::string("sun ") + kind];
    Errors& moon = errors["all"][std::string("moon ") + kind];
    QVERIFY2(sun.quantile(0.95) <= 0.2 && sun.worst <= 1, sun.summary(kind, "min"));
    QVERIFY2(moon.quantile(0.95) <= 0.5 && moon.worst <= 2, moon.summary(kind, "min"));
  }
  QVERIFY2(agreement >= 0.995, firstDisagreement.c_str());
  QCOMPARE(statesAgreeing, statesChecked);
}

// The search interpolates the bodies' places between a few full evaluations a day; its
// events must stay within 0.05 s of the roots of the clearance and the hour angle on
// full positions at every instant (HorizonClearance). Each rise or set must have the
// clearance change sign between 0.05 s before and 0.05 s after it, each transit the
// hour angle (graze days excluded: there the altitude barely changes).
void TestPreciseAlmanac::eventsAgainstFullPositions() {
  const auto rows = readCsv("riseset.csv");
  QVERIFY(rows.size() == 5750);
  constexpr double kHalfWindow = 0.05 / 86400;
  long checked = 0;
  std::string failures;
  int failed = 0;
  for (const Row& r : rows) {
    if (r[9] == "1" || r[10] == "1") continue;
    const double lat = number(r[0]), lonWest = -number(r[1]);
    const bool isSun = r[4] == "sun";
    const TDayInterval day = FixedOffsetDay(daySerial(r[3]), number(r[2]));
    const TBodyDay got = isSun ? SunDay(day.StartUT, day.EndUT, lat, lonWest)
                               : MoonDay(day.StartUT, day.EndUT, lat, lonWest);
    const auto around = [&](TDateTime t, bool hourAngle) {
      Real h0 = 0, h1 = 0;
      const Real f0 = HorizonClearance(isSun, t - kHalfWindow, lat, lonWest, &h0);
      const Real f1 = HorizonClearance(isSun, t + kHalfWindow, lat, lonWest, &h1);
      ++checked;
      const bool ok = hourAngle ? (h0 < 0 && h1 >= 0) : ((f0 < 0) != (f1 < 0));
      if (!ok && ++failed <= 5)
        failures += r[0] + "," + r[1] + "," + r[2] + "," + r[3] + "," + r[4] +
                    (hourAngle ? " transit; " : " rise/set; ");
    };
    if (got.Rise) around(*got.Rise, false);
    if (got.Set) around(*got.Set, false);
    if (got.Transit) around(*got.Transit, true);
  }
  qInfo("%ld events against full positions, %d farther than 0.05 s", checked, failed);
  QVERIFY(checked > 15000);
  QVERIFY2(failed == 0, failures.c_str());
}

void TestPreciseAlmanac::phaseInstants() {
  const auto rows = readCsv("phases.csv");
  QVERIFY(rows.size() > 5000);
  const std::map<std::string, TPhaseKind> kinds = {{"new_moon", TPhaseKind::NewMoon},
                                                   {"first_quarter", TPhaseKind::FirstQuarter},
                                                   {"full_moon", TPhaseKind::FullMoon},
                                                   {"last_quarter", TPhaseKind::LastQuarter}};
  Errors e;
  for (const Row& r : rows) {
    const double ref = number(r[1]);
    // The phase of that kind nearest the reference instant.
    const auto found = MoonPhasesBetween(ref - 2, ref + 2);
    double best = 1e9;
    for (const TMoonPhase& p : found)
      if (p.Kind == kinds.at(r[0]))
        best = std::min(best, std::fabs(p.UT - ref) * kMinutesPerDay);
    e.add(best, r[0] + "," + r[1]);
  }
  qInfo().noquote() << e.summary("phase instants", "min");
  // Every quarter of 1990..2019 once, in order, the kinds in turn: none lost at the
  // edges of a span, none twice.
  const double from = DateCore::EncodeDate(1990, 1, 1), to = DateCore::EncodeDate(2020, 1, 1);
  long inReference = 0;
  for (const Row& r : rows)
    inReference += number(r[1]) >= from && number(r[1]) < to;
  const auto all = MoonPhasesBetween(from, to);
  QCOMPARE(long(all.size()), inReference);
  for (std::size_t i = 1; i < all.size(); ++i) {
    QVERIFY(all[i].UT > all[i - 1].UT);
    QCOMPARE((int(all[i - 1].Kind) + 1) % 4, int(all[i].Kind));
  }
  // Bound: 2 minutes (the book gives its series' error against the full theory as
  // well under a minute).
  QVERIFY2(e.worst <= 2, e.summary("phase instants", "min"));
}

void TestPreciseAlmanac::moonAge() {
  // The age at instants through lunations of the reference's new moons: the
  // time since the reference's new moon before the instant.
  std::vector<double> newMoons;
  for (const Row& r : readCsv("phases.csv"))
    if (r[0] == "new_moon") newMoons.push_back(number(r[1]));
  QVERIFY(newMoons.size() > 1000);
  Errors e;
  for (std::size_t i = 0; i + 1 < newMoons.size(); i += 7) {
    const double lunation = newMoons[i + 1] - newMoons[i];
    if (lunation > 31) continue;  // the reference's spans have gaps between them
    // Just after the new moon (3 minutes, beyond the instants' error), mid-lunation,
    // just before the next.
    for (const double after :
         {3.0 / kMinutesPerDay, lunation / 2, lunation - 3.0 / kMinutesPerDay}) {
      const double at = newMoons[i] + after;
      const std::optional<double> age = MoonAgeDays(at);
      QVERIFY2(age.has_value(), qPrintable(QString::number(at, 'f', 6)));
      e.add(std::fabs(*age - after) * kMinutesPerDay, std::to_string(at));
    }
  }
  qInfo().noquote() << e.summary("moon age", "min");
  // Bound: that of the phase instants, 2 minutes.
  QVERIFY2(e.worst <= 2, e.summary("moon age", "min"));
}

void TestPreciseAlmanac::phaseBookExample_data() {
  QTest::addColumn<int>("lunation");
  QTest::addColumn<int>("kind");
  QTest::addColumn<double>("jde");
  // Meeus, Astronomical Algorithms, example 49.a: the new moon of 1977 February, k = -283,
  // JDE 2443192.65118 = 1977 Feb 18 3h37m42s TD.
  QTest::newRow("new moon 1977 Feb 18") << -283 << 0 << 2443192.65118;
  // Example 49.b: the first last quarter of 2044, k = 544.75, JDE 2467636.49186
  // = 2044 Jan 21 23h47m TD.
  QTest::newRow("last quarter 2044 Jan 21") << 544 << 3 << 2467636.49186;
}

void TestPreciseAlmanac::phaseBookExample() {
  QFETCH(int, lunation);
  QFETCH(int, kind);
  QFETCH(double, jde);
  // The book prints five decimals: half a unit of the last place.
  const double got = double(MoonPhaseJDE(lunation, static_cast<TPhaseKind>(kind)));
  QVERIFY2(std::fabs(got - jde) <= 0.000005 + 1e-9, QByteArray::number(got, 'f', 6));
}

void TestPreciseAlmanac::illumination() {
  const auto rows = readCsv("illumination.csv");
  QVERIFY(rows.size() == 3000);
  Errors fraction, distance, elongation;
  for (const Row& r : rows) {
    const TMoonIllumination m = MoonIlluminationAt(number(r[0]));
    fraction.add(std::fabs(double(m.Fraction) - number(r[1])), r[0]);
    distance.add(std::fabs(double(m.DistanceKm) - number(r[2])), r[0]);
    elongation.add(std::fabs(double(m.ElongationDeg) - number(r[3])) * 60, r[0]);
  }
  qInfo().noquote() << fraction.summary("fraction", "");
  qInfo().noquote() << distance.summary("distance", "km");
  qInfo().noquote() << elongation.summary("elongation", "arcmin");
  // Bounds: fraction 0.003; distance 30 km (the book's lunar theory and the
  // reference's differ by some 20 km among themselves).
  QVERIFY2(fraction.worst <= 0.003, fraction.summary("fraction", ""));
  QVERIFY2(distance.worst <= 30, distance.summary("distance", "km"));
}

void TestPreciseAlmanac::seasons() {
  const auto rows = readCsv("seasons.csv");
  QVERIFY(rows.size() == 3204);
  const std::map<std::string, int> kinds = {{"march_equinox", TimeFunc::kMarchEquinox},
                                            {"june_solstice", TimeFunc::kJuneSolstice},
                                            {"september_equinox", TimeFunc::kSeptemberEquinox},
                                            {"december_solstice", TimeFunc::kDecemberSolstice}};
  Errors e;
  for (const Row& r : rows) {
    const Real jde = TimeFunc::SeasonJDE(std::stoi(r[0]), kinds.at(r[1]));
    const double ut = UTFromTT(static_cast<TDateTime>(jde - 2415018.5L));
    e.add(std::fabs(ut - number(r[2])) * kMinutesPerDay, r[0] + "," + r[1]);
  }
  qInfo().noquote() << e.summary("seasons (UT)", "min");
  QVERIFY2(e.worst <= 2, e.summary("seasons (UT)", "min"));  // bound: 2 minutes
}

void TestPreciseAlmanac::deltaT() {
  const auto rows = readCsv("deltat.csv");
  QVERIFY(rows.size() == 481);
  Errors e;
  for (const Row& r : rows) {
    // The reference evaluates at the fit's decimal year + 0.5 (see the README).
    const double ut = 14 + (std::stoi(r[0]) + 0.5 - 2000) * 365.24217 + 36526.5;
    e.add(std::fabs(double(DeltaTSeconds(ut)) - number(r[1])), r[0]);
  }
  qInfo().noquote() << e.summary("Delta T", "s");
  // The same polynomials: equal to the 6 decimals printed (and the rounding of the
  // reference's doubles, 2e-12 s at 17000 s).
  QVERIFY2(e.worst <= 1e-6, e.summary("Delta T", "s"));
}

void TestPreciseAlmanac::deltaTRoundTrip() {
  // TT -> UT inverts UT -> TT to far below a millisecond, across the fit's range and
  // its branch boundaries.
  for (double ut : {-100000.0, 0.0, 36526.5, 45000.0, 60000.0, 91000.0, 219000.0}) {
    const double back = UTFromTT(TTFromUT(ut));
    QVERIFY2(std::fabs(back - ut) * 86400 < 1e-3, QByteArray::number(ut));
  }
}

void TestPreciseAlmanac::failedSearch() {
  // A latitude that is not a number fails the search instead of inventing events.
  const TDayInterval d = FixedOffsetDay(45000, 0);
  const TBodyDay m = MoonDay(d.StartUT, d.EndUT, std::nanl(""), 0);
  QVERIFY(m.Failed);
  QVERIFY(!m.Rise && !m.Set && !m.Transit);
  QCOMPARE(m.AllDay, TAllDay::No);
  // An empty or reversed interval is no day.
  QVERIFY(SunDay(d.EndUT, d.StartUT, 50, 0).Failed);
}

void TestPreciseAlmanac::sunApparentLongitudeOnce() {
  // Meeus, example 25.a, 1992 October 13.0 TD: the true longitude 199.90988 degrees,
  // R = 0.99766 AU; example 25.b gives the nutation +15.908" there. Nutation once and
  // the aberration -20.4898"/R once: 199.90988 + (15.908 - 20.538) / 3600 = 199.90859.
  // Tolerance: the example's five decimals and the 31-term nutation (0.0001 degree).
  const TDateTime tt = DateCore::EncodeDate(1992, 10, 13);
  const TimeFunc::TApparentPlace a = TimeFunc::SunApparentPlace(tt);
  QVERIFY2(std::fabs(double(a.Position.Longitude) - 199.90859) < 1e-4,
           QByteArray::number(double(a.Position.Longitude), 'f', 6));
  QVERIFY(std::fabs(double(a.NutationLongitude) * 3600 - 15.908) < 0.1);
  // The day-view position applies the short form on top of both: -0.00569 - 0.00478 sin
  // 264.65 degrees = -3.35" more here.
  TimeFunc::TBodyPosition twice;
  TimeFunc::SunPosition(twice, tt);
  QVERIFY(std::fabs(double(a.Position.Longitude - twice.Longitude) * 3600 - 3.35) < 0.05);
  // The nutation handed in gives the same place.
  const TimeFunc::TApparentPlace b = TimeFunc::SunApparentPlace(tt, TimeFunc::NutationAt(tt));
  QCOMPARE(double(b.Position.RightAscension), double(a.Position.RightAscension));
}

QTEST_APPLESS_MAIN(TestPreciseAlmanac)
#include "tst_precisealmanac.moc"
