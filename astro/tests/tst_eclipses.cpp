// Lunar and solar eclipses, 1901-2100, against the lists of an independent library
// (Astronomy Engine; provenance and columns in reference/README.md): the same
// eclipses and kinds, the instants of greatest eclipse, the durations, gamma, the
// point of greatest eclipse and the local circumstances of twelve places. Astronomy
// Engine gives no magnitudes: the lunar magnitudes and those of partial solar eclipses
// are checked against a second, independent formula, the series of Meeus
// (Astronomical Algorithms, 2nd ed., chapter 54 "Eclipses"), whose own shadow radii
// are some 0.01 of magnitude smaller than ours, and the lunar magnitudes also against
// published values (the NASA catalogue) for three eclipses; the magnitudes
// of central solar eclipses against the ratio of the apparent diameters of the moon
// and the sun that Astronomy Engine's topocentric distances give at its point of
// greatest eclipse. Errors are printed as median, 95th percentile and worst.
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "Eclipses.h"
#include "ReferenceStats.h"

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
constexpr TDateTime kFrom = 366;  // 1901-01-01 0h UT
constexpr TDateTime kTo = 73415;  // 2101-01-01 0h UT
constexpr double kSynodicMonth = 29.530588861;
constexpr double kRad = 3.14159265358979323846 / 180;

// Meeus, chapter 54: gamma and u of the syzygy k (integer for a new moon, + 0.5 for a
// full moon; k = 0 the new moon of 2000-01-06).
struct MeeusEclipse {
  double gamma = 0, u = 0;
};
MeeusEclipse meeus(double k) {
  const double t = k / 1236.85;
  const double t2 = t * t, t3 = t2 * t, t4 = t3 * t;
  const double f =
      (160.7108 + 390.67050284 * k - 0.0016118 * t2 - 0.00000227 * t3 + 0.000000011 * t4) * kRad;
  const double m = (2.5534 + 29.10535670 * k - 0.0000014 * t2 - 0.00000011 * t3) * kRad;
  const double mp =
      (201.5643 + 385.81693528 * k + 0.0107582 * t2 + 0.00001238 * t3 - 0.000000058 * t4) * kRad;
  const double om = (124.7746 - 1.56375588 * k + 0.0020672 * t2 + 0.00000215 * t3) * kRad;
  const double e = 1 - 0.002516 * t - 0.0000074 * t2;
  const double f1 = f - 0.02665 * kRad * std::sin(om);
  const double p = 0.2070 * e * std::sin(m) + 0.0024 * e * std::sin(2 * m) - 0.0392 * std::sin(mp) +
                   0.0116 * std::sin(2 * mp) - 0.0073 * e * std::sin(mp + m) +
                   0.0067 * e * std::sin(mp - m) + 0.0118 * std::sin(2 * f1);
  const double q = 5.2207 - 0.0048 * e * std::cos(m) + 0.0020 * e * std::cos(2 * m) -
                   0.3299 * std::cos(mp) - 0.0060 * e * std::cos(mp + m) +
                   0.0041 * e * std::cos(mp - m);
  const double w = std::fabs(std::cos(f1));
  MeeusEclipse r;
  r.gamma = (p * std::cos(f1) + q * std::sin(f1)) * (1 - 0.0048 * w);
  r.u = 0.0059 + 0.0046 * e * std::cos(m) - 0.0182 * std::cos(mp) + 0.0004 * std::cos(2 * mp) -
        0.0005 * std::cos(m + mp);
  return r;
}
// The syzygy nearest the instant: k for a new moon (Full false) or a full moon.
double syzygy(TDateTime ut, bool full) {
  const double k = (ut - 36531.6) / kSynodicMonth - (full ? 0.5 : 0);
  return std::round(k) + (full ? 0.5 : 0);
}

const char* lunarKind(TLunarEclipseKind k) {
  return k == TLunarEclipseKind::Total     ? "total"
         : k == TLunarEclipseKind::Partial ? "partial"
                                           : "penumbral";
}
const char* solarKind(TSolarEclipseKind k) {
  switch (k) {
    case TSolarEclipseKind::Total: return "total";
    case TSolarEclipseKind::Annular: return "annular";
    case TSolarEclipseKind::Hybrid: return "hybrid";
    default: return "partial";
  }
}

std::string date(TDateTime t) {
  return QDateTime(QDate(1899, 12, 30), QTime(0, 0), Qt::UTC)
      .addMSecs(qint64(std::llround(t * 86400000.0)))
      .toString(Qt::ISODate)
      .toStdString();
}

double minutes(double a, double b) { return std::fabs(a - b) * kMinutesPerDay; }

// Great-circle distance, degrees.
double arc(double lat1, double lon1, double lat2, double lon2) {
  const double c = std::sin(lat1 * kRad) * std::sin(lat2 * kRad) +
                   std::cos(lat1 * kRad) * std::cos(lat2 * kRad) * std::cos((lon1 - lon2) * kRad);
  return std::acos(std::clamp(c, -1.0, 1.0)) / kRad;
}

}  // namespace

class TestEclipses : public QObject {
  Q_OBJECT

private slots:
  void lunar();
  void lunarMagnitudePublished_data();
  void lunarMagnitudePublished();
  void solarGlobal();
  void solarLocal();
  void cairo2027();
};

void TestEclipses::lunar() {
  const auto ref = readCsv("lunar-eclipses.csv");
  QCOMPARE(ref.size(), std::size_t(457));
  const auto ours = LunarEclipsesBetween(kFrom, kTo);
  // The same list: every eclipse of one list within half a day of one of the other,
  // of the same kind.
  QCOMPARE(ours.size(), ref.size());
  Errors peak, penumbral, partial, total, umbral, penumbralMag, grazing;
  for (std::size_t i = 0; i < ref.size(); ++i) {
    const Row& r = ref[i];
    const TLunarEclipse& e = ours[i];
    const std::string where = date(e.Greatest);
    QVERIFY2(minutes(e.Greatest, number(r[0])) < 720, where.c_str());
    QVERIFY2(r[1] == lunarKind(e.Kind), (where + " kind " + r[1]).c_str());
    peak.add(minutes(e.Greatest, number(r[0])), where);
    // A phase that the moon only grazes (the magnitude that bounds it within 0.05 of
    // the limit) has a duration that moves by minutes for a kilometre of shadow
    // radius: those are held to 5 minutes and listed apart.
    const auto duration = [&](Errors& errors, double ours, double theirs, double margin) {
      (margin < 0.05 ? grazing : errors).add(std::fabs(ours - theirs), where);
    };
    const double um = double(e.UmbralMagnitude);
    duration(penumbral, double(e.PenumbralMinutes), number(r[2]), double(e.PenumbralMagnitude));
    if (e.Kind != TLunarEclipseKind::Penumbral)
      duration(partial, double(e.PartialMinutes), number(r[3]), um);
    if (e.Kind == TLunarEclipseKind::Total)
      duration(total, double(e.TotalMinutes), number(r[4]), um - 1);
    const MeeusEclipse m = meeus(syzygy(e.Greatest, true));
    umbral.add(std::fabs(double(e.UmbralMagnitude) - (1.0128 - m.u - std::fabs(m.gamma)) / 0.5450),
               where);
    penumbralMag.add(
        std::fabs(double(e.PenumbralMagnitude) - (1.5573 + m.u - std::fabs(m.gamma)) / 0.5450),
        where);
  }
  qInfo().noquote() << peak.summary("lunar greatest", "min");
  qInfo().noquote() << penumbral.summary("lunar penumbral duration", "min");
  qInfo().noquote() << partial.summary("lunar partial duration", "min");
  qInfo().noquote() << total.summary("lunar total duration", "min");
  qInfo().noquote() << grazing.summary("lunar grazing durations", "min");
  qInfo().noquote() << umbral.summary("lunar umbral magnitude", "");
  qInfo().noquote() << penumbralMag.summary("lunar penumbral magnitude", "");
  QVERIFY(peak.quantile(0.95) <= 0.5 && peak.worst <= 1);
  QVERIFY(penumbral.worst <= 1 && partial.worst <= 1 && total.worst <= 1);
  QVERIFY(grazing.worst <= 5);
  // The book's series casts a shadow some 0.01 of magnitude smaller and is a truncated
  // theory: within 0.025 (median 0.009), a coarse check that catches a wrong radius or
  // a sign; the published values above hold the 0.01.
  QVERIFY(umbral.worst <= 0.025 && penumbralMag.worst <= 0.025);
}

void TestEclipses::lunarMagnitudePublished_data() {
  QTest::addColumn<double>("day");  // day serial of greatest eclipse (UT)
  QTest::addColumn<double>("umbral");
  QTest::addColumn<double>("penumbral");  // NaN where the source gives none
  // F. Espenak, NASA "Catalog of Lunar Eclipses: 2001 to 2100" (as its eclipse pages
  // quote it), magnitudes to four decimals; its shadow is a little smaller than ours
  // (88 km of atmosphere), its magnitudes some 0.005 below ours.
  const double none = std::nan("");
  QTest::newRow("2019-01-21 total") << 43486.0 << 1.1953 << none;
  QTest::newRow("2021-05-26 total, barely") << 44342.0 << 1.0095 << 1.9540;
  QTest::newRow("2022-11-08 total") << 44873.0 << 1.3589 << none;
}

void TestEclipses::lunarMagnitudePublished() {
  QFETCH(double, day);
  QFETCH(double, umbral);
  QFETCH(double, penumbral);
  const auto e = LunarEclipsesBetween(day, day + 1);
  QCOMPARE(e.size(), std::size_t(1));
  qInfo("umbral %.4f (published %.4f), penumbral %.4f", double(e[0].UmbralMagnitude), umbral,
        double(e[0].PenumbralMagnitude));
  QVERIFY(std::fabs(double(e[0].UmbralMagnitude) - umbral) <= 0.01);
  if (!std::isnan(penumbral))
    QVERIFY(std::fabs(double(e[0].PenumbralMagnitude) - penumbral) <= 0.01);
}

void TestEclipses::solarGlobal() {
  const auto ref = readCsv("solar-eclipses.csv");
  QCOMPARE(ref.size(), std::size_t(452));
  const auto ours = SolarEclipsesBetween(kFrom, kTo);
  QCOMPARE(ours.size(), ref.size());
  Errors peak, gamma, point, centralMag, partialMag;
  int hybrids = 0;
  for (std::size_t i = 0; i < ref.size(); ++i) {
    const Row& r = ref[i];
    const TSolarEclipse& e = ours[i];
    const std::string where = date(e.Greatest);
    QVERIFY2(minutes(e.Greatest, number(r[0])) < 720, where.c_str());
    // Astronomy Engine has no hybrid kind: a hybrid stands where it says total or annular.
    if (e.Kind == TSolarEclipseKind::Hybrid) {
      ++hybrids;
      QVERIFY2(r[1] == "total" || r[1] == "annular", where.c_str());
    } else {
      QVERIFY2(r[1] == solarKind(e.Kind), (where + " kind " + r[1]).c_str());
    }
    peak.add(minutes(e.Greatest, number(r[0])), where);
    gamma.add(std::fabs(std::fabs(double(e.Gamma)) - number(r[3])), where);
    if (e.Latitude) {
      point.add(arc(double(*e.Latitude), -double(*e.Longitude), number(r[4]), number(r[5])), where);
      centralMag.add(std::fabs(double(e.Magnitude) - number(r[6])), where);
    } else {
      const MeeusEclipse m = meeus(syzygy(e.Greatest, false));
      partialMag.add(
          std::fabs(double(e.Magnitude) - (1.5433 + m.u - std::fabs(m.gamma)) / (0.5461 + 2 * m.u)),
          where);
    }
  }
  qInfo("hybrid eclipses: %d", hybrids);
  qInfo().noquote() << peak.summary("solar greatest", "min");
  qInfo().noquote() << gamma.summary("solar gamma", "");
  qInfo().noquote() << point.summary("solar point of greatest", "deg");
  qInfo().noquote() << centralMag.summary("solar central magnitude", "");
  qInfo().noquote() << partialMag.summary("solar partial magnitude", "");
  QVERIFY(peak.quantile(0.95) <= 0.5 && peak.worst <= 1);
  QVERIFY(gamma.worst <= 0.005);
  QVERIFY(point.worst <= 0.5);
  QVERIFY(centralMag.worst <= 0.01 && partialMag.worst <= 0.01);
}

void TestEclipses::solarLocal() {
  const auto ref = readCsv("local-solar-eclipses.csv");
  QCOMPARE(ref.size(), std::size_t(883));
  const auto global = SolarEclipsesBetween(kFrom, kTo);
  Errors begin, peak, end, central, obscuration, grazing;
  for (const Row& r : ref) {
    const double lat = number(r[0]), lonEast = number(r[1]);
    const double refPeak = number(r[5]);
    const auto g =
        std::min_element(global.begin(), global.end(), [&](const auto& a, const auto& b) {
          return std::fabs(a.Greatest - refPeak) < std::fabs(b.Greatest - refPeak);
        });
    const std::string where =
        QString::asprintf("%.2f %.2f ", lat, lonEast).toStdString() + date(refPeak);
    QVERIFY2(std::fabs(g->Greatest - refPeak) < 0.3, where.c_str());
    const auto l = SolarEclipseAt(*g, lat, -lonEast);
    QVERIFY2(l.has_value(), where.c_str());
    QVERIFY2(r[2] == solarKind(l->Kind), (where + " kind " + r[2]).c_str());
    // A place at the very edge of the penumbra (under 2 % of the sun's area covered)
    // sees contacts that move by minutes for a kilometre of radius: held to 5 minutes.
    const bool edge = number(r[8]) < 0.02;
    (edge ? grazing : begin).add(minutes(l->Begin, number(r[3])), where);
    peak.add(minutes(l->Greatest, refPeak), where);
    (edge ? grazing : end).add(minutes(l->End, number(r[7])), where);
    if (!r[4].empty()) {
      QVERIFY2(l->CentralBegin && l->CentralEnd, where.c_str());
      central.add(minutes(*l->CentralBegin, number(r[4])), where);
      central.add(minutes(*l->CentralEnd, number(r[6])), where);
    }
    obscuration.add(std::fabs(double(l->Obscuration) - number(r[8])), where);
  }
  // The other way round: every eclipse this library finds at a place with the sun up
  // at its first or last contact is in the reference list (which keeps those whose
  // sun's centre, refracted, is above the horizon at either; ours is geometric, so
  // the sun at 0.1 degree is above it in both).
  std::vector<std::pair<double, double>> places;
  for (const Row& r : ref)
    if (places.empty() || places.back() != std::pair(number(r[0]), number(r[1])))
      places.emplace_back(number(r[0]), number(r[1]));
  QCOMPARE(places.size(), std::size_t(12));
  int extra = 0, visible = 0;
  for (const auto& place : places)
    for (const TSolarEclipse& g : global) {
      const double lat = place.first, lonEast = place.second;  // a lambda below reads them
      const auto l = SolarEclipseAt(g, lat, -lonEast);
      if (!l || !(l->SunAltitudeBegin > 0.1L || l->SunAltitudeEnd > 0.1L)) continue;
      ++visible;
      const bool listed = std::any_of(ref.begin(), ref.end(), [&](const Row& r) {
        return number(r[0]) == lat && number(r[1]) == lonEast &&
               std::fabs(number(r[5]) - l->Greatest) < 0.3;
      });
      if (!listed) {
        ++extra;
        qWarning("not in the reference list: %.2f %.2f %s", lat, lonEast,
                 date(l->Greatest).c_str());
      }
    }
  qInfo("local eclipses with the sun up at a contact: %d, all in the reference list: %s", visible,
        extra == 0 ? "yes" : "no");
  QCOMPARE(extra, 0);
  qInfo().noquote() << begin.summary("local first contact", "min");
  qInfo().noquote() << peak.summary("local greatest", "min");
  qInfo().noquote() << end.summary("local last contact", "min");
  qInfo().noquote() << central.summary("local central contacts", "min");
  qInfo().noquote() << grazing.summary("local grazing contacts", "min");
  qInfo().noquote() << obscuration.summary("local obscuration", "");
  QVERIFY(begin.worst <= 1 && peak.worst <= 1 && end.worst <= 1 && central.worst <= 1);
  QVERIFY(grazing.worst <= 5);
  QVERIFY(obscuration.worst <= 0.01);
}

void TestEclipses::cairo2027() {
  // The total solar eclipse of 2027-08-02 (day serial 46601) seen from Cairo: the
  // figures of Astronomy Engine (local-solar-eclipses.csv, first place) and its global
  // search: greatest 10:06:34 UT at 25.49 N 33.19 E; at Cairo partial from 08:33 to
  // 11:16, greatest 09:55:44, the sun 78 degrees high, 95 % of its area covered.
  const auto e = SolarEclipsesBetween(46601, 46602);
  QCOMPARE(e.size(), std::size_t(1));
  QCOMPARE(solarKind(e[0].Kind), "total");
  QVERIFY(std::fabs(e[0].Greatest - (46601 + (10 * 3600 + 6 * 60 + 34) / 86400.0)) * 1440 < 0.5);
  QVERIFY(e[0].Latitude && std::fabs(double(*e[0].Latitude) - 25.49) < 0.1);
  QVERIFY(e[0].Longitude && std::fabs(double(*e[0].Longitude) + 33.19) < 0.1);
  // On the Earth from 07:30 to 12:42 UT (the penumbra's first and last contact).
  QVERIFY(e[0].Begin < e[0].Greatest && e[0].Greatest < e[0].End);
  QVERIFY(std::fabs(e[0].Begin - (46601 + 7.5 / 24)) * 1440 < 3);
  QVERIFY(std::fabs(e[0].End - (46601 + 12.7 / 24)) * 1440 < 3);
  const auto l = SolarEclipseAt(e[0], 30.04, -31.24);
  QVERIFY(l.has_value());
  QCOMPARE(solarKind(l->Kind), "partial");
  QVERIFY(!l->CentralBegin && !l->CentralEnd);
  QVERIFY(std::fabs(l->Greatest - (46601 + (9 * 3600 + 55 * 60 + 44) / 86400.0)) * 1440 < 0.5);
  QVERIFY(std::fabs(double(l->SunAltitudeGreatest) - 78) < 1);
  QVERIFY(std::fabs(double(l->Obscuration) - 0.95) < 0.01);
  QVERIFY(l->Seen);
  // Buenos Aires, far from both ends of the shadow's path through the Earth.
  QVERIFY(!SolarEclipseAt(e[0], -34.6, 58.4).has_value());
}

QTEST_GUILESS_MAIN(TestEclipses)
#include "tst_eclipses.moc"
