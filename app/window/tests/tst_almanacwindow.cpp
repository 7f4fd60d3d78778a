// The Almanac window: its routes (Ctrl+M, the tray's "Almanac…", the public slot),
// parity of its day table with `orvana-almanac day --precise --json` for the same
// settings, following the main window and the way back, the day chart's geometry on a
// rendered image, the month glyphs' lit side north and south, Copy's text, a PDF read
// back with pdftotext, Export through the range and events code, settings line 16.
// ALMANAC_SHOTS=<folder> also writes each tab's picture and the printed PDFs there
// (ALMANAC_DARK: in a dark palette; ALMANAC_HOLIDAYS: with Bavaria's holidays on).
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTableWidget>
#include <QtTest>

#include <nlohmann/json.hpp>

#include "AlmanacChart.h"
#include "AlmanacLine.h"
#include "AlmanacMonth.h"
#include "AlmanacTestSupport.h"
#include "AlmanacWindow.h"
#include "WindowTestSupport.h"
#include "ZoneService.h"

using namespace WindowTest;
using Orvana::TAlmanac;

namespace {

// A place by the coordinate lists' indices (settings lines 0, 1, 7, 8) and the decimal
// degrees those items name (north and EAST positive, as the tool takes them); the same
// table as the window's option tests.
struct TPlace {
  int lat1, long1, lat2, long2;
  const char* lat;
  const char* lon;
};
const TPlace kSydney{123, 332, 87, 21, "-33.871", "151.211"};
const TPlace kTromso{20, 199, 65, 96, "69.651", "18.961"};
const TPlace kStockholm{30, 199, 33, 7, "59.331", "18.071"};

// Precise times and the system time zone ticked; the zone is the test's.
QByteArray settings(const TPlace& P) {
  QList<QByteArray> l = builtInLines();
  l[0] = QByteArray::number(P.lat1);
  l[1] = QByteArray::number(P.long1);
  l[7] = QByteArray::number(P.lat2);
  l[8] = QByteArray::number(P.long2);
  l[5] = "1";
  l << "1"
    << "1";
  return settingsBytes(l);
}

std::unique_ptr<TWindow> shownWindow(const TPlace& P, QDate Date, const QString& Zone) {
  TWindowOptions o;
  o.Date = Date;
  o.TimeOfDay = 0.5;
  o.Zone = Zones::LoadZone(Zone.toStdString());
  auto w = openWindow(settings(P), o);
  w->form->show();
  if (!QTest::qWaitForWindowExposed(w->form.get())) return nullptr;
  w->firstTick();
  w->finishAnimation();
  return w;
}

TAlmanac* almanac(const TForm1& F) { return F.findChild<TAlmanac*>(QStringLiteral("Almanac")); }

/// The Almanac shown and up to date (its update runs after the change).
TAlmanac* openAlmanac(TForm1& F) {
  F.ShowAlmanac();
  QCoreApplication::processEvents();
  return almanac(F);
}

/// The day table's value for Caption.
QString value(const TAlmanac& A, const QString& Caption) {
  const auto* t = A.findChild<QTableWidget*>(QStringLiteral("AlmanacDayTable"));
  for (int r = 0; r < t->rowCount(); ++r)
    if (t->item(r, 0)->text() == Caption) return t->item(r, 1)->text();
  return QStringLiteral("<no row %1>").arg(Caption);
}

nlohmann::json almanacDay(const QStringList& Args) {
  static const DateCore::FixedClock clock(DateCore::EncodeDate(2000, 1, 1));
  const AlmanacTest::Run run = AlmanacTest::runTool(
      QStringList{QStringLiteral("day"), QStringLiteral("--json"), QStringLiteral("--precise")} +
          Args,
      nullptr, clock);
  if (run.rc != 0) qWarning("orvana-almanac: %s", run.err.c_str());
  return run.rc == 0 ? nlohmann::json::parse(run.out) : nlohmann::json();
}

/// The Almanac's time of an event: the clock time before any ", azimuth …", or "-"
/// for a missing one ("— (reason)"), as the tool's labels write them.
QString timeOf(const QString& Value) {
  if (Value.startsWith(QChar(0x2014))) return QStringLiteral("-");
  return Value.section(QLatin1Char(','), 0, 0);
}
/// The clock time of an ISO 8601 text, "-" for null.
QString isoTime(const nlohmann::json& V) {
  return V.is_string() ? QString::fromStdString(V.get<std::string>()).mid(11, 8)
                       : QStringLiteral("-");
}

void saveShot(QWidget* W, const QString& Name) {
  const QString dir = qEnvironmentVariable("ALMANAC_SHOTS");
  if (dir.isEmpty()) return;
  W->grab().save(dir + QLatin1Char('/') + Name + QStringLiteral(".png"));
}

/// A copy of a written file kept in ALMANAC_SHOTS, when set.
void keepFile(const QString& Path) {
  const QString dir = qEnvironmentVariable("ALMANAC_SHOTS");
  if (dir.isEmpty()) return;
  const QString to = dir + QLatin1Char('/') + QFileInfo(Path).fileName();
  QFile::remove(to);
  QFile::copy(Path, to);
}

}  // namespace

class TstAlmanacWindow : public QObject {
  Q_OBJECT
private slots:
  void routes();
  void parity_data();
  void parity();
  void followsAndChoosesBack();
  void chartCrossesTheHorizonAtRiseAndSet();
  void glyphLitSide_data();
  void glyphLitSide();
  void monthHolidays_data();
  void monthHolidays();
  void yearEclipses();
  void yearRowChoosesTheDate();
  void printedMonthAndYear();
  void copyPdfAndExport();
  void lookInLine16();
  void keyboardWalk();
  void shots();
};

void TstAlmanacWindow::routes() {
  auto w = shownWindow(kStockholm, QDate(2026, 12, 21), QStringLiteral("Europe/Stockholm"));
  QVERIFY(w);
  TForm1& f = *w->form;
  QVERIFY(!almanac(f));
  // Ctrl+M in the main window.
  QTest::keyClick(&f, Qt::Key_M, Qt::ControlModifier);
  QCoreApplication::processEvents();
  QVERIFY(almanac(f));
  QVERIFY(almanac(f)->isVisible());
  QCOMPARE(almanac(f)->windowTitle(), QStringLiteral("Orvana \u2013 Almanac"));
  almanac(f)->close();
  QVERIFY(!almanac(f)->isVisible());
  QVERIFY(f.isVisible());  // closing it leaves the program and its window
  // The tray's "Almanac…": the same one window again.
  QAction* item = f.findChild<QAction*>(QStringLiteral("Almanac1"));
  QVERIFY(item);
  item->trigger();
  QCoreApplication::processEvents();
  QVERIFY(almanac(f)->isVisible());
  f.ShowAlmanac();
  QCOMPARE(f.findChildren<TAlmanac*>().size(), 1);
}

void TstAlmanacWindow::parity_data() {
  QTest::addColumn<int>("place");
  QTest::addColumn<QDate>("date");
  QTest::addColumn<QString>("zone");
  // Dates chosen for what they pin: the short and long days at 59° N, polar night and
  // midnight sun at 69.7° N (events missing), the southern summer, and the day the
  // clocks go forward (a 23-hour local day).
  QTest::newRow("Stockholm winter") << 0 << QDate(2026, 12, 21) << "Europe/Stockholm";
  QTest::newRow("Stockholm summer") << 0 << QDate(2026, 6, 21) << "Europe/Stockholm";
  QTest::newRow("Tromso polar night") << 1 << QDate(2026, 12, 21) << "Europe/Oslo";
  QTest::newRow("Tromso midnight sun") << 1 << QDate(2026, 6, 21) << "Europe/Oslo";
  QTest::newRow("Sydney") << 2 << QDate(2026, 1, 15) << "Australia/Sydney";
  QTest::newRow("Stockholm clocks forward") << 0 << QDate(2026, 3, 29) << "Europe/Stockholm";
}

void TstAlmanacWindow::parity() {
  QFETCH(int, place);
  QFETCH(QDate, date);
  QFETCH(QString, zone);
  const TPlace& p = place == 0 ? kStockholm : place == 1 ? kTromso : kSydney;
  auto w = shownWindow(p, date, zone);
  QVERIFY(w);
  TAlmanac* a = openAlmanac(*w->form);
  QVERIFY(a);
  const nlohmann::json j = almanacDay({"--date", date.toString(Qt::ISODate), "--time", "12:00:00",
                                       "--lat", p.lat, "--lon", p.lon, "--tz", zone});
  QVERIFY(j.is_object());
  const nlohmann::json& l = j["labels"];
  const nlohmann::json& iso = j["iso"];
  const auto label = [&](const char* Key) {
    return QString::fromStdString(l[Key].get<std::string>());
  };
  QCOMPARE(timeOf(value(*a, "Sunrise")), label("sun_rise"));
  QCOMPARE(timeOf(value(*a, "Solar noon")), label("sun_transit"));
  QCOMPARE(timeOf(value(*a, "Sunset")), label("sun_set"));
  QCOMPARE(timeOf(value(*a, "Moonrise")), label("moon_rise"));
  QCOMPARE(timeOf(value(*a, "Moon transit")), label("moon_transit"));
  QCOMPARE(timeOf(value(*a, "Moonset")), label("moon_set"));
  QCOMPARE(timeOf(value(*a, "Civil dawn")), isoTime(iso["civil_dawn"]));
  QCOMPARE(timeOf(value(*a, "Nautical dusk")), isoTime(iso["nautical_dusk"]));
  QCOMPARE(timeOf(value(*a, "Astronomical dawn")), isoTime(iso["astronomical_dawn"]));
  QCOMPARE(value(*a, "Illuminated"), label("percentage"));
  QCOMPARE(value(*a, "Moon distance"), label("distance"));
}

void TstAlmanacWindow::followsAndChoosesBack() {
  auto w = shownWindow(kStockholm, QDate(2026, 12, 21), QStringLiteral("Europe/Stockholm"));
  QVERIFY(w);
  TForm1& f = *w->form;
  TAlmanac* a = openAlmanac(f);
  const QString before = value(*a, "Sunrise");
  // A date chosen in the main window: the Almanac follows at once.
  VelCal::TVelCalendar* cal = ui::VelCalendar(f);
  cal->SetSelectedDate(DateCore::EncodeDate(2026, 6, 21) + 0.5);
  QCoreApplication::processEvents();
  QVERIFY(value(*a, "Sunrise") != before);
  QVERIFY(value(*a, "Sunrise").startsWith(QStringLiteral("03:")));
  // The way back: 24 December chosen in the month view selects it in the main window.
  auto* tabs = a->findChild<QTabWidget*>(QStringLiteral("AlmanacTabs"));
  tabs->setCurrentIndex(1);
  auto* month = a->findChild<Orvana::TAlmanacMonth*>(QStringLiteral("AlmanacMonth"));
  QVERIFY(month);
  cal->SetSelectedDate(DateCore::EncodeDate(2026, 12, 21) + 0.5);
  QCoreApplication::processEvents();
  QCOMPARE(month->Month(), 12);
  month->resize(700, 500);
  QTest::mouseClick(month, Qt::LeftButton, {}, month->CellRect(24).center().toPoint());
  QCoreApplication::processEvents();
  int y = 0, m = 0, d = 0;
  DateCore::DecodeDate(std::floor(double(cal->Model().SelectedDate())), y, m, d);
  QCOMPARE(QDate(y, m, d), QDate(2026, 12, 24));
  // The Day tab then shows the full moon of 24 December 2026, a supermoon.
  QCOMPARE(value(*a, "Phase"), QStringLiteral("full moon"));
  QVERIFY(value(*a, "Supermoon").startsWith(QStringLiteral("supermoon")));
  // Keys: Right moves to the 25th, Page Down to 25 January.
  month->setFocus();
  QTest::keyClick(month, Qt::Key_Right);
  QCoreApplication::processEvents();
  DateCore::DecodeDate(std::floor(double(cal->Model().SelectedDate())), y, m, d);
  QCOMPARE(QDate(y, m, d), QDate(2026, 12, 25));
  QTest::keyClick(month, Qt::Key_PageDown);
  QCoreApplication::processEvents();
  DateCore::DecodeDate(std::floor(double(cal->Model().SelectedDate())), y, m, d);
  QCOMPARE(QDate(y, m, d), QDate(2027, 1, 25));
  QCOMPARE(month->Month(), 1);
}

void TstAlmanacWindow::chartCrossesTheHorizonAtRiseAndSet() {
  auto w = shownWindow(kStockholm, QDate(2026, 12, 21), QStringLiteral("Europe/Stockholm"));
  QVERIFY(w);
  TAlmanac* a = openAlmanac(*w->form);
  auto* chart = a->findChild<Orvana::TAlmanacChart*>(QStringLiteral("AlmanacChart"));
  QVERIFY(chart);
  QImage image(1200, 500, QImage::Format_RGB32);
  image.fill(Qt::black);
  {
    QPainter p(&image);
    chart->Paint(p, QRectF(image.rect()), chart->palette());
  }
  const QRectF plot = chart->PlotArea(QRectF(image.rect()));
  // The sunrise and sunset of the day table's row (the day report's), as instants.
  const TDateTime day = DateCore::EncodeDate(2026, 12, 21);
  const auto instant = [&](const QString& Caption) {
    const QTime t = QTime::fromString(timeOf(value(*a, Caption)), QStringLiteral("HH:mm:ss"));
    // Stockholm in December: UTC+1.
    return static_cast<TDateTime>(day + (t.msecsSinceStartOfDay() / 1000.0 - 3600) / 86400);
  };
  const int row = int(std::lround(chart->MapPoint(plot, day, 0).y()));
  // The sun's colour along the horizon's row: the two crossings.
  std::vector<int> xs;
  for (int x = int(plot.left()) + 1; x < int(plot.right()); ++x) {
    const QColor c = image.pixelColor(x, row);
    if (c.red() > 200 && c.green() > 150 && c.blue() < 120) xs.push_back(x);
  }
  QVERIFY(!xs.empty());
  std::vector<double> crossings;
  std::size_t start = 0;
  for (std::size_t i = 1; i <= xs.size(); ++i)
    if (i == xs.size() || xs[i] != xs[i - 1] + 1) {
      crossings.push_back((xs[start] + xs[i - 1]) / 2.0);
      start = i;
    }
  QCOMPARE(int(crossings.size()), 2);
  const double rise = chart->MapPoint(plot, instant("Sunrise"), 0).x();
  const double set = chart->MapPoint(plot, instant("Sunset"), 0).x();
  qInfo("sunrise x %.2f drawn %.2f; sunset x %.2f drawn %.2f", rise, crossings[0], set,
        crossings[1]);
  QVERIFY2(std::fabs(crossings[0] - rise) <= 1.0, "sunrise");
  QVERIFY2(std::fabs(crossings[1] - set) <= 1.0, "sunset");
}

void TstAlmanacWindow::glyphLitSide_data() {
  QTest::addColumn<bool>("waxing");
  QTest::addColumn<bool>("southern");
  QTest::addColumn<bool>("litRight");
  // Seen from the north the waxing moon is lit on the right; from the south the view
  // is turned, so it is lit on the left; waning the other way round.
  QTest::newRow("waxing, north") << true << false << true;
  QTest::newRow("waxing, south") << true << true << false;
  QTest::newRow("waning, north") << false << false << false;
  QTest::newRow("waning, south") << false << true << true;
}

void TstAlmanacWindow::glyphLitSide() {
  QFETCH(bool, waxing);
  QFETCH(bool, southern);
  QFETCH(bool, litRight);
  QImage image(100, 100, QImage::Format_RGB32);
  image.fill(Qt::black);
  {
    QPainter p(&image);
    Orvana::TAlmanacMonth::PaintGlyph(p, QRectF(0, 0, 100, 100), 0.3, waxing, southern, Qt::white,
                                      Qt::black);
  }
  const bool right = image.pixelColor(85, 50).lightness() > 200;
  const bool left = image.pixelColor(15, 50).lightness() > 200;
  QCOMPARE(right, litRight);
  QCOMPARE(left, !litRight);
}

void TstAlmanacWindow::monthHolidays_data() {
  QTest::addColumn<bool>("on");
  QTest::addColumn<int>("state");
  QTest::addColumn<QDate>("month");
  QTest::addColumn<int>("day");
  QTest::addColumn<QString>("name");
  // The program's calendar computes no holidays: the month shows none either. With
  // them on, the state's public holidays (Epiphany in Bavaria, not in Berlin); the
  // special days (Christmas Eve, a negative code) the grid leaves unmarked.
  QTest::newRow("off, Christmas Day")
      << false << int(VelCal::gsBayern) << QDate(2026, 12, 1) << 25 << QString();
  QTest::newRow("Bavaria, Christmas Day")
      << true << int(VelCal::gsBayern) << QDate(2026, 12, 1) << 25 << "1. Weihnachtstag";
  QTest::newRow("Bavaria, Christmas Eve")
      << true << int(VelCal::gsBayern) << QDate(2026, 12, 1) << 24 << QString();
  QTest::newRow("Bavaria, Epiphany") << true << int(VelCal::gsBayern) << QDate(2027, 1, 1) << 6
                                     << QString::fromUtf8("Heilige 3 Könige");
  QTest::newRow("Berlin, Epiphany")
      << true << int(VelCal::gsBerlin) << QDate(2027, 1, 1) << 6 << QString();
}

void TstAlmanacWindow::monthHolidays() {
  QFETCH(bool, on);
  QFETCH(int, state);
  QFETCH(QDate, month);
  QFETCH(int, day);
  QFETCH(QString, name);
  auto w = shownWindow(kStockholm, month, QStringLiteral("Europe/Stockholm"));
  QVERIFY(w);
  TForm1& f = *w->form;
  VelCal::TVelCalendar* cal = ui::VelCalendar(f);
  if (on) {
    cal->SetCalendarOptions(cal->Model().CalendarOptions() + VelCal::coCalcHolidays);
    cal->SetGermanState(static_cast<VelCal::TGermanState>(state));
  }
  TAlmanac* a = openAlmanac(f);
  a->findChild<QTabWidget*>(QStringLiteral("AlmanacTabs"))->setCurrentIndex(1);
  QCoreApplication::processEvents();
  auto* view = a->findChild<Orvana::TAlmanacMonth*>(QStringLiteral("AlmanacMonth"));
  QCOMPARE(int(view->Cells().size()), month.daysInMonth());
  QCOMPARE(view->Cells()[std::size_t(day - 1)].Holiday, name);
  // Every day as the main calendar's own rule marks it: a public holiday (a positive
  // code) named, any other day not.
  const VelCal::TVelCalendarModel& model = cal->Model();
  for (int d = 1; d <= month.daysInMonth(); ++d) {
    const int code = on ? model.HolidayCodeOf(model.GermanState(),
                                              DateCore::EncodeDate(month.year(), month.month(), d))
                        : 0;
    const QString expected = code > 0
                                 ? QString::fromUtf8(VelCal::HolidayNameOf(code).data(),
                                                     qsizetype(VelCal::HolidayNameOf(code).size()))
                                 : QString();
    QCOMPARE(view->Cells()[std::size_t(d - 1)].Holiday, expected);
  }
  // Painted as the main calendar does: the day's number in the holiday red (the cell
  // of another, unselected day than the holiday).
  view->resize(840, 600);
  QImage image(view->size(), QImage::Format_RGB32);
  view->render(&image);
  const QRect cell = view->CellRect(day).toRect();
  int red = 0;
  for (int y = cell.top(); y < cell.top() + cell.height() / 4; ++y)
    for (int x = cell.left(); x < cell.left() + cell.width() / 3; ++x)
      red += image.pixelColor(x, y) == Orvana::TAlmanacMonth::HolidayInk ? 1 : 0;
  QCOMPARE(red > 0, !name.isEmpty());
  QCOMPARE(a->TabText().contains(QStringLiteral("Weihnachtstag")), on && month.month() == 12);
}

void TstAlmanacWindow::yearEclipses() {
  auto w = shownWindow(kStockholm, QDate(2026, 12, 21), QStringLiteral("Europe/Stockholm"));
  QVERIFY(w);
  TAlmanac* a = openAlmanac(*w->form);
  a->findChild<QTabWidget*>(QStringLiteral("AlmanacTabs"))->setCurrentIndex(2);
  QCoreApplication::processEvents();
  const auto* events = a->findChild<QTableWidget*>(QStringLiteral("AlmanacYearTable"));
  const auto* eclipses = a->findChild<QTableWidget*>(QStringLiteral("AlmanacEclipseTable"));
  QVERIFY(events && eclipses);
  // The events table says each eclipse's kind and whether it is seen, in words; no
  // key of the events' JSON shows.
  QStringList eclipseDetails;
  for (int r = 0; r < events->rowCount(); ++r)
    if (events->item(r, 1)->text().contains(QStringLiteral("eclipse")))
      eclipseDetails << events->item(r, 0)->text().left(10) + QLatin1Char(' ') +
                            events->item(r, 2)->text();
  QCOMPARE(eclipseDetails,
           QStringList({"2026-02-17 annular; not seen here", "2026-03-03 total; not seen here",
                        "2026-08-12 total; seen here", "2026-08-28 partial; seen here"}));
  // Under it, each eclipse's own captions. The figures: orvana-almanac events --json
  // --lat 59.331 --lon 18.071 --tz Europe/Stockholm (12 August: begin 46246.7938,
  // peak 46246.8305, end 46246.8658, obscuration 0.8096, the sun at 4.9 degrees).
  QStringList rows;
  for (int r = 0; r < eclipses->rowCount(); ++r)
    rows << eclipses->item(r, 0)->text() +
                (eclipses->item(r, 1) ? QStringLiteral(" | ") + eclipses->item(r, 1)->text()
                                      : QString());
  const QString all = rows.join(QLatin1Char('\n'));
  QVERIFY2(!all.contains(QStringLiteral("kind:")) && !all.contains(QLatin1Char('{')),
           qPrintable(all));
  const qsizetype august = rows.indexOf(QStringLiteral("Solar eclipse, Wednesday, 12 August 2026"));
  QVERIFY2(august >= 0, qPrintable(all));
  QCOMPARE(rows[august + 1], QStringLiteral("Kind | total"));
  QCOMPARE(rows[august + 2],
           QStringLiteral("Greatest eclipse | 12 Aug 2026 19:45, at 65.22\u00B0 N, "
                          "25.16\u00B0 W"));
  QCOMPARE(rows[august + 3], QStringLiteral("Seen here | yes"));
  QCOMPARE(rows[august + 4], QStringLiteral("Local circumstances | partial here, 81 % of the sun's "
                                            "area covered; from 19:03 to 20:46, greatest at 19:55 "
                                            "with the sun at 4.9\u00B0"));
  const qsizetype march = rows.indexOf(QStringLiteral("Lunar eclipse, Tuesday, 3 March 2026"));
  QVERIFY2(march >= 0, qPrintable(all));
  QCOMPARE(rows[march + 3], QStringLiteral("Seen here | no (the moon is below the horizon)"));
  QVERIFY2(rows[march + 4].contains(QStringLiteral("total from ")), qPrintable(rows[march + 4]));
  // Copy takes them too.
  QVERIFY(a->TabText().contains(QStringLiteral("Local circumstances\tpartial here")));
}

namespace {
/// The text of a PDF laid out as on the page (pdftotext -layout), and its pages.
QStringList pdfLines(const QString& Pdf, int& Pages) {
  QProcess read;
  read.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), Pdf, QStringLiteral("-")});
  read.waitForFinished(20000);
  QProcess info;
  info.start(QStringLiteral("pdfinfo"), {Pdf});
  info.waitForFinished(20000);
  const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)"))
                                        .match(QString::fromUtf8(info.readAllStandardOutput()));
  Pages = m.hasMatch() ? m.captured(1).toInt() : 0;
  return QString::fromUtf8(read.readAllStandardOutput()).split(QLatin1Char('\n'));
}
}  // namespace

void TstAlmanacWindow::yearRowChoosesTheDate() {
  auto w = shownWindow(kStockholm, QDate(2026, 12, 21), QStringLiteral("Europe/Stockholm"));
  QVERIFY(w);
  TForm1& f = *w->form;
  TAlmanac* a = openAlmanac(f);
  a->findChild<QTabWidget*>(QStringLiteral("AlmanacTabs"))->setCurrentIndex(2);
  QCoreApplication::processEvents();
  auto* events = a->findChild<QTableWidget*>(QStringLiteral("AlmanacYearTable"));
  QVERIFY(events);
  // Sorted by the event's name, the rows no longer stand in date order: the click
  // must take the date of the row it lands on.
  events->sortItems(1, Qt::DescendingOrder);
  int row = -1;
  for (int r = 0; r < events->rowCount() && row < 0; ++r)
    if (events->item(r, 1)->text() == QStringLiteral("June solstice")) row = r;
  QVERIFY(row > 0);
  events->scrollToItem(events->item(row, 2));
  QTest::mouseClick(events->viewport(), Qt::LeftButton, {},
                    events->visualItemRect(events->item(row, 2)).center());
  QCoreApplication::processEvents();
  int y = 0, m = 0, d = 0;
  DateCore::DecodeDate(std::floor(double(ui::VelCalendar(f)->Model().SelectedDate())), y, m, d);
  QCOMPARE(QDate(y, m, d), QDate(2026, 6, 21));
}

void TstAlmanacWindow::printedMonthAndYear() {
  if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
    QSKIP("pdftotext (poppler-utils) is not installed");
  auto w = shownWindow(kStockholm, QDate(2026, 12, 21), QStringLiteral("Europe/Stockholm"));
  QVERIFY(w);
  TAlmanac* a = openAlmanac(*w->form);
  auto* tabs = a->findChild<QTabWidget*>(QStringLiteral("AlmanacTabs"));
  // The month as a grid: the seven weekdays on one line, and a week's days side by
  // side, each with its moonrise and moonset (a list would give one day a line).
  tabs->setCurrentIndex(1);
  QCoreApplication::processEvents();
  const QString month = w->dir.filePath(QStringLiteral("month.pdf"));
  QVERIFY(a->SaveAsPdf(month));
  int pages = 0;
  keepFile(month);
  QStringList lines = pdfLines(month, pages);
  QCOMPARE(pages, 1);
  // (The week starts on the locale's first day: Monday in the C locale.)
  const QRegularExpression weekdays(
      QStringLiteral("Mon\\s+Tue\\s+Wed\\s+Thu\\s+Fri\\s+Sat\\s+Sun"));
  QVERIFY2(!lines.filter(weekdays).isEmpty(), qPrintable(lines.join('\n').left(600)));
  // The week of 14..20 December: seven day numbers on one line, then their times.
  const QRegularExpression week(QStringLiteral("14\\s+15\\s+16\\s+17\\s+18\\s+19\\s+20"));
  QVERIFY2(!lines.filter(week).isEmpty(), qPrintable(lines.join('\n').left(1200)));
  const auto arrows = [](const QString& L) { return L.count(QChar(0x2191)); };
  QVERIFY(
      std::any_of(lines.begin(), lines.end(), [&](const QString& L) { return arrows(L) == 7; }));
  // The first moonrise of the month's grid is the first day's own.
  const QString rise1 = a->findChild<Orvana::TAlmanacMonth*>()->Cells()[0].Rise;
  QVERIFY2(lines.join('\n').contains(QChar(0x2191) + rise1), qPrintable(rise1));
  QVERIFY(lines.join('\n').contains(QStringLiteral("Times of the local day")));

  // The year as a table: its columns' headers on one line, each event's date, kind and
  // details on one line; the eclipses' table after it.
  tabs->setCurrentIndex(2);
  QCoreApplication::processEvents();
  const QString year = w->dir.filePath(QStringLiteral("year.pdf"));
  QVERIFY(a->SaveAsPdf(year));
  keepFile(year);
  lines = pdfLines(year, pages);
  QVERIFY(pages >= 1 && pages <= 3);
  QVERIFY(!lines.filter(QRegularExpression(QStringLiteral("Date\\s+Event\\s+Details"))).isEmpty());
  QVERIFY2(!lines
                .filter(QRegularExpression(
                    QStringLiteral("2026-12-24 \\d\\d:\\d\\d:\\d\\d\\s+Full moon\\s+\\S")))
                .isEmpty(),
           qPrintable(lines.join('\n').left(1500)));
  QVERIFY(!lines.filter(QRegularExpression(QStringLiteral("Local circumstances\\s+partial here")))
               .isEmpty());

  // The day stays one page.
  tabs->setCurrentIndex(0);
  const QString day = w->dir.filePath(QStringLiteral("day.pdf"));
  QVERIFY(a->SaveAsPdf(day));
  keepFile(day);
  lines = pdfLines(day, pages);
  QCOMPARE(pages, 1);
  QVERIFY(!lines.filter(QRegularExpression(QStringLiteral("Sunrise\\s+08:4"))).isEmpty());
}

void TstAlmanacWindow::copyPdfAndExport() {
  auto w = shownWindow(kStockholm, QDate(2026, 12, 21), QStringLiteral("Europe/Stockholm"));
  QVERIFY(w);
  TAlmanac* a = openAlmanac(*w->form);
  const QString sunrise = timeOf(value(*a, "Sunrise"));
  // Copy: the Day tab as text, each row its caption and value.
  a->findChild<QAction*>(QStringLiteral("AlmanacCopy"))->trigger();
  const QString copied = QApplication::clipboard()->text();
  QVERIFY(copied.contains(QStringLiteral("Sunrise\t") + sunrise));
  QVERIFY(copied.contains(QStringLiteral("Times of the local day")));
  // Save as PDF, read back.
  const QString pdf = w->dir.filePath(QStringLiteral("day.pdf"));
  QVERIFY(a->SaveAsPdf(pdf));
  const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
  if (pdftotext.isEmpty()) QSKIP("pdftotext (poppler-utils) is not installed");
  QProcess read;
  read.start(pdftotext, {pdf, QStringLiteral("-")});
  QVERIFY(read.waitForFinished(20000));
  const QString text = QString::fromUtf8(read.readAllStandardOutput());
  QVERIFY2(text.contains(sunrise), qPrintable(text.left(400)));
  QProcess info;
  info.start(QStringLiteral("pdfinfo"), {pdf});
  QVERIFY(info.waitForFinished(20000));
  QVERIFY(QString::fromUtf8(info.readAllStandardOutput())
              .contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))));
  // Export: the month and the year in each format, read back by the tool's own range
  // format checks (the month's CSV and iCalendar file against its JSON rows, the
  // year's iCalendar file as the events checks read it).
  QDir exported(w->dir.filePath(QStringLiteral("exported")));
  QVERIFY(exported.mkpath(QStringLiteral(".")));
  for (const char* format : {"csv", "json", "ics"}) {
    const QString f = QString::fromLatin1(format);
    QCOMPARE(a->ExportTo(exported.filePath(QStringLiteral("month.") + f), f, false), QString());
    QCOMPARE(a->ExportTo(exported.filePath(QStringLiteral("year.") + f), f, true), QString());
  }
  QCOMPARE(a->ExportTo(exported.filePath(QStringLiteral("month-again.ics")), QStringLiteral("ics"),
                       false),
           QString());
  QFile c(exported.filePath(QStringLiteral("month.csv")));
  QVERIFY(c.open(QIODevice::ReadOnly));
  const QList<QByteArray> rows = c.readAll().trimmed().split('\n');
  QCOMPARE(rows.size(), 32);  // a header and a row per day
  QVERIFY(rows[21].startsWith("2026-12-21"));
  QProcess checks;
  checks.setProcessChannelMode(QProcess::MergedChannels);
  checks.start(QStringLiteral("/usr/bin/python3"),
               {QStringLiteral(ORVANA_RANGE_FORMATS), QStringLiteral(ORVANA_ALMANAC_TOOL),
                QStringLiteral(ORVANA_DAY_FIELDS), QStringLiteral("--exported"), exported.path()});
  QVERIFY(checks.waitForFinished(60000));
  const QByteArray said = checks.readAll();
  QVERIFY2(checks.exitStatus() == QProcess::NormalExit && checks.exitCode() == 0, said.constData());
  QVERIFY2(said.contains("exported files"), said.constData());
  // The tool's file-safety rules: a folder is refused, with its message.
  QVERIFY(!a->ExportTo(w->dir.path(), QStringLiteral("csv"), false).isEmpty());
}

void TstAlmanacWindow::lookInLine16() {
  auto w = shownWindow(kStockholm, QDate(2026, 12, 21), QStringLiteral("Europe/Stockholm"));
  QVERIFY(w);
  TAlmanac* a = openAlmanac(*w->form);
  QCOMPARE(a->size(), QSize(900, 640));
  a->resize(1000, 700);
  a->findChild<QTabWidget*>(QStringLiteral("AlmanacTabs"))->setCurrentIndex(2);
  a->close();
  // Written to the line store when it closes; SAVE SETTINGS saves it with the rest.
  QTest::mouseClick(ui::saveknapp(*w->form), Qt::LeftButton);
  const QList<QByteArray> lines = w->fileBytes().split('\n');
  QVERIFY(lines.size() >= 17);
  QCOMPARE(lines[16].trimmed(), QByteArray(R"({"width":1000,"height":700,"tab":"year"})"));
}

void TstAlmanacWindow::keyboardWalk() {
  auto w = shownWindow(kStockholm, QDate(2026, 12, 21), QStringLiteral("Europe/Stockholm"));
  QVERIFY(w);
  TAlmanac* a = openAlmanac(*w->form);
  a->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(a));
  QStringList names;
  QWidget* first = nullptr;
  for (int i = 0; i < 20; ++i) {
    QWidget* now = QApplication::focusWidget();
    if (now == nullptr) break;
    if (now == first) break;
    if (first == nullptr) first = now;
    names << (now->objectName().isEmpty() ? QString::fromLatin1(now->metaObject()->className())
                                          : now->objectName());
    QVERIFY2(!now->accessibleName().isEmpty() ||
                 !QAccessible::queryAccessibleInterface(now)->text(QAccessible::Name).isEmpty(),
             qPrintable(names.back()));
    QTest::keyClick(now, Qt::Key_Tab);
  }
  // The four actions' buttons, the tabs and the day table are all reached.
  QVERIFY2(names.contains(QStringLiteral("AlmanacDayTable")), qPrintable(names.join(',')));
  QVERIFY2(names.contains(QStringLiteral("qt_tabwidget_tabbar")), qPrintable(names.join(',')));
  QVERIFY2(names.count(QStringLiteral("QToolButton")) >= 4, qPrintable(names.join(',')));
}

void TstAlmanacWindow::shots() {
  auto w = shownWindow(kStockholm, QDate(2026, 12, 24), QStringLiteral("Europe/Stockholm"));
  QVERIFY(w);
  if (qEnvironmentVariableIsSet("ALMANAC_HOLIDAYS")) {
    // The main calendar with Bavaria's holidays: the month shows them too.
    VelCal::TVelCalendar* cal = ui::VelCalendar(*w->form);
    cal->SetCalendarOptions(cal->Model().CalendarOptions() + VelCal::coCalcHolidays);
    cal->SetGermanState(VelCal::gsBayern);
  }
  TAlmanac* a = openAlmanac(*w->form);
  if (qEnvironmentVariableIsSet("ALMANAC_DARK")) {
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(40, 42, 46));
    dark.setColor(QPalette::WindowText, QColor(230, 230, 230));
    dark.setColor(QPalette::Base, QColor(28, 30, 34));
    dark.setColor(QPalette::AlternateBase, QColor(48, 50, 56));
    dark.setColor(QPalette::Text, QColor(230, 230, 230));
    dark.setColor(QPalette::Button, QColor(52, 54, 60));
    dark.setColor(QPalette::ButtonText, QColor(230, 230, 230));
    dark.setColor(QPalette::Highlight, QColor(60, 110, 190));
    dark.setColor(QPalette::HighlightedText, Qt::white);
    QApplication::setPalette(dark);
    QCoreApplication::processEvents();
    // The desktop's palette, not the main window's fixed one.
    QCOMPARE(a->palette().color(QPalette::Base), QColor(28, 30, 34));
  }
  auto* tabs = a->findChild<QTabWidget*>(QStringLiteral("AlmanacTabs"));
  for (int i = 0; i < 3; ++i) {
    tabs->setCurrentIndex(i);
    QCoreApplication::processEvents();
    saveShot(a, QStringLiteral("almanac-%1").arg(i));
  }
  QCOMPARE(tabs->count(), 3);
}

QTEST_MAIN(TstAlmanacWindow)
#include "tst_almanacwindow.moc"
