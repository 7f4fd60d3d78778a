// The command-line tool driven in-process: exit codes, streams and JSON figures.
#include "Almanac.h"
#include "CliFormat.h"
#include "CliParse.h"

#include <DateCore.h>
#include <TimeFunc.h>

#include <nlohmann/json.hpp>

#include <QtTest>

#include <sstream>
#include <string>
#include <vector>

namespace {

struct Run {
  int rc;
  std::string out;
  std::string err;
};

// 2026-12-20 15:30 local, the tool's "now" in these tests.
const DateCore::FixedClock kClock(DateCore::EncodeDate(2026, 12, 20) + 15.5 / 24.0);

Run runTool(const QStringList& args) {
  std::vector<std::string> storage{"orvana-almanac"};
  for (const QString& a : args) storage.push_back(a.toStdString());
  std::vector<const char*> argv;
  for (const auto& s : storage) argv.push_back(s.c_str());
  std::ostringstream out, err;
  const int rc = orvana::cli::runAlmanac(int(argv.size()), argv.data(), out, err, kClock);
  return {rc, out.str(), err.str()};
}

struct ZeroBias final : TimeFunc::ITimeZoneSource {
  int BiasMinutes() const override { return 0; }
};

}  // namespace

class TestAlmanac : public QObject {
  Q_OBJECT

private slots:
  void initTestCase() {
    static ZeroBias zero;
    TimeFunc::SetTimeZoneSource(&zero);
  }
  void cleanupTestCase() { TimeFunc::SetTimeZoneSource(nullptr); }

  void exitCodesAndStreams_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("rc");
    QTest::addColumn<bool>("hasOut");
    QTest::addColumn<QString>("errContains");

    QTest::newRow("seasons this year") << QStringList{"seasons"} << 0 << true << "";
    QTest::newRow("seasons json") << QStringList{"seasons", "--year", "2000", "--json"} << 0 << true << "";
    QTest::newRow("last year accepted") << QStringList{"seasons", "--year", "3000"} << 0 << true << "";
    QTest::newRow("first year accepted") << QStringList{"seasons", "--year=-1000"} << 0 << true << "";
    QTest::newRow("year after range") << QStringList{"seasons", "--year", "3001"} << 1 << false
                                      << "Out of range of the algorithm";
    QTest::newRow("year before range") << QStringList{"seasons", "--year=-1001"} << 1 << false
                                       << "Out of range of the algorithm";
    QTest::newRow("year not a number") << QStringList{"seasons", "--year", "abc"} << 2 << false << "--year";
    QTest::newRow("year octal-looking") << QStringList{"seasons", "--year", "0x10"} << 2 << false << "--year";
    QTest::newRow("year with exponent") << QStringList{"seasons", "--year", "2e3"} << 2 << false << "--year";
    QTest::newRow("year missing value") << QStringList{"seasons", "--year"} << 2 << false << "year";
    QTest::newRow("unknown option") << QStringList{"seasons", "--bogus"} << 2 << false << "bogus";
    QTest::newRow("unknown verb") << QStringList{"eclipses"} << 2 << false << "eclipses";
    QTest::newRow("no verb") << QStringList{} << 2 << false << "subcommand";
    QTest::newRow("help") << QStringList{"--help"} << 0 << true << "";
    QTest::newRow("version") << QStringList{"--version"} << 0 << true << "";
  }
  void exitCodesAndStreams() {
    QFETCH(QStringList, args);
    QFETCH(int, rc);
    QFETCH(bool, hasOut);
    QFETCH(QString, errContains);
    const Run r = runTool(args);
    QCOMPARE(r.rc, rc);
    QCOMPARE(!r.out.empty(), hasOut);
    if (rc == 0) {
      QVERIFY2(r.err.empty(), r.err.c_str());
    } else {
      // One line naming the problem.
      QVERIFY2(QString::fromStdString(r.err).contains(errContains), r.err.c_str());
      QCOMPARE(std::count(r.err.begin(), r.err.end(), '\n'), 1);
    }
  }

  // Equinoxes and solstices of 2000 as the book's method gives them, to the minute.
  void seasons2000Json() {
    const Run r = runTool({"seasons", "--year", "2000", "--json"});
    QCOMPARE(r.rc, 0);
    const auto j = nlohmann::json::parse(r.out);
    QCOMPARE(j.at("year").get<int>(), 2000);
    const double minute = 1.0 / 1440.0;
    auto expect = [&](const char* key, int m, int d, int hh, int mm) {
      const double want = DateCore::EncodeDate(2000, m, d) + (hh * 60 + mm) / 1440.0;
      const double got = j.at(key).get<double>();
      QVERIFY2(std::abs(got - want) <= minute, key);
    };
    expect("march_equinox", 3, 20, 7, 36);
    expect("june_solstice", 6, 21, 1, 49);
    expect("september_equinox", 9, 22, 17, 29);
    expect("december_solstice", 12, 21, 13, 39);
    QCOMPARE(j.size(), std::size_t(5));
  }

  void seasonsDefaultYearIsTheClocksYear() {
    const Run r = runTool({"seasons", "--json"});
    QCOMPARE(nlohmann::json::parse(r.out).at("year").get<int>(), 2026);
  }

  void parseDecimal_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<double>("value");
    QTest::newRow("integer") << "59" << true << 59.0;
    QTest::newRow("fraction") << "59.33" << true << 59.33;
    QTest::newRow("negative") << "-18.07" << true << -18.07;
    QTest::newRow("plus sign") << "+5.75" << true << 5.75;
    QTest::newRow("leading dot") << ".5" << true << 0.5;
    QTest::newRow("trailing dot") << "5." << false << 0.0;
    QTest::newRow("exponent") << "1e3" << false << 0.0;
    QTest::newRow("infinity") << "inf" << false << 0.0;
    QTest::newRow("nan") << "nan" << false << 0.0;
    QTest::newRow("hex float") << "0x1p3" << false << 0.0;
    QTest::newRow("blank") << " 1" << false << 0.0;
    QTest::newRow("empty") << "" << false << 0.0;
    QTest::newRow("two signs") << "--1" << false << 0.0;
    QTest::newRow("comma") << "0,5" << false << 0.0;
  }
  void parseDecimal() {
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(double, value);
    const auto v = orvana::cli::parseDecimal(text.toStdString());
    QCOMPARE(v.has_value(), ok);
    if (ok) QCOMPARE(*v, value);
  }

  void parseDate_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::newRow("plain") << "2000-01-14" << true;
    QTest::newRow("leap day") << "2024-02-29" << true;
    QTest::newRow("no leap day") << "2023-02-29" << false;
    QTest::newRow("31 April") << "2000-04-31" << false;
    QTest::newRow("month 13") << "2000-13-01" << false;
    QTest::newRow("day 0") << "2000-01-00" << false;
    QTest::newRow("short") << "2000-1-14" << false;
    QTest::newRow("slashes") << "2000/01/14" << false;
    QTest::newRow("trailing") << "2000-01-14x" << false;
  }
  void parseDate() {
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QCOMPARE(orvana::cli::parseDate(text.toStdString()).has_value(), ok);
  }

  void parseTime_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::newRow("hh:mm") << "07:05" << true;
    QTest::newRow("hh:mm:ss") << "23:59:59" << true;
    QTest::newRow("hour 24") << "24:00" << false;
    QTest::newRow("minute 60") << "12:60" << false;
    QTest::newRow("second 60") << "12:00:60" << false;
    QTest::newRow("one digit") << "7:05" << false;
  }
  void parseTime() {
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QCOMPARE(orvana::cli::parseTime(text.toStdString()).has_value(), ok);
  }

  void formatDateTime_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("epoch") << 0.0 << "1899-12-30 00:00:00";
    QTest::newRow("before 1900 is linear") << -99.75 << "1899-09-21 06:00:00";
    QTest::newRow("seconds cut, not rounded") << (0.5 + 59.9 / 86400.0) << "1899-12-30 12:00:59";
    QTest::newRow("rounds up to midnight") << (1.0 - 0.0004 / 86400.0) << "1899-12-31 00:00:00";
  }
  void formatDateTime() {
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(QString::fromStdString(orvana::cli::formatDateTime(value)), text);
  }
};

QTEST_APPLESS_MAIN(TestAlmanac)
#include "tst_almanac.moc"
