// The main window TForm1: start-up from settings files, saving, the phase display and
// the animation, hiding through the tray stand-in, the map and the coordinate lists,
// the time zone, the date lists and the six times.
//
// Every window is built on a fixed clock (noon local time; the tests run in UTC) in a
// scratch folder, with recorded messages and a recording tray.
#include <QtTest>

#include <QFontDatabase>
#include <QLocale>
#include <QScreen>
#include <QStyle>
#include <QLoggingCategory>
#include <QRegularExpression>

#include <cmath>

#include "MonthScan.h"
#include "PhaseSlots.h"
#include "SettingsRules.h"
#include "WindowTestSupport.h"

using namespace WindowTest;
using Orvana::TCalendarChangeRun;

namespace {

const QString kLoadError = QStringLiteral("An error occurred while loading preferences");
const QString kSaveDone = QStringLiteral("Settings saved");
const QString kSaveError = QStringLiteral("An error occurred during saving settings");

QList<QByteArray> withLine(QList<QByteArray> Lines, int N, const QByteArray& Text) {
  Lines[N] = Text;
  return Lines;
}

/// A writer that always fails, as a full disk or a vanished folder would.
class TFailingWriter final : public Orvana::ISettingsFileWriter {
public:
  bool WriteFile(const QString&, const QByteArray&) override {
    ++calls;
    return false;
  }
  int calls = 0;
};

/// The clock time a label shows for a date-time value, computed here from the rule
/// itself: the day fraction v - floor(v), to the millisecond, seconds cut.
QString clockText(double V) {
  long long ms = std::llround((V - std::floor(V)) * 86400000.0);
  if (ms >= 86400000LL) ms = 0;
  const long long s = ms / 1000;
  return QStringLiteral("%1:%2:%3")
      .arg(s / 3600, 2, 10, QLatin1Char('0'))
      .arg((s / 60) % 60, 2, 10, QLatin1Char('0'))
      .arg(s % 60, 2, 10, QLatin1Char('0'));
}

bool sameRuns(const std::vector<TCalendarChangeRun>& A, const std::vector<TCalendarChangeRun>& B) {
  if (A.size() != B.size()) return false;
  for (size_t i = 0; i < A.size(); ++i)
    if (A[i].Year != B[i].Year || A[i].Month != B[i].Month || A[i].Day != B[i].Day ||
        A[i].PhaseDisplay != B[i].PhaseDisplay)
      return false;
  return true;
}

QString describe(const std::vector<TCalendarChangeRun>& Runs) {
  QStringList s;
  for (const auto& r : Runs)
    s << QStringLiteral("%1-%2-%3%4").arg(r.Year).arg(r.Month).arg(r.Day).arg(r.PhaseDisplay ? "+phase" : "");
  return s.join(QStringLiteral(", "));
}

}  // namespace

class TstOrvana4Unit : public QObject {
  Q_OBJECT

private slots:
  void initTestCase() {
    Orvana::ApplyApplicationLook();
    QLocale::setDefault(QLocale::c());
    // The damaged-line notes on stderr are not under test here.
    QLoggingCategory::setFilterRules(QStringLiteral("orvana.settings.warning=false"));
  }
  void cleanup() { QLocale::setDefault(QLocale::c()); }

  // ---- The window itself ---------------------------------------------------------

  void windowFrame() {
    auto w = openWindow(settingsBytes(builtInLines()));
    TForm1& f = *w->form;
    QCOMPARE(f.windowTitle(), QStringLiteral("Orvana 3.4"));
    QCOMPARE(f.size(), QSize(799, 479));
    QCOMPARE(f.minimumSize(), f.maximumSize());  // fixed border
    const Qt::WindowFlags flags = f.windowFlags();
    QVERIFY(flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(flags.testFlag(Qt::WindowSystemMenuHint));
  }

  void controlGeometry_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    // Positions of the original form, left, top, width, height.
    QTest::newRow("Panel1") << "Panel1" << QRect(0, 0, 310, 310);
    QTest::newRow("Image1") << "Image1" << QRect(5, 5, 300, 300);
    QTest::newRow("Image25") << "Image25" << QRect(5, 8, 300, 300);
    QTest::newRow("Image28") << "Image28" << QRect(5, 2, 300, 300);
    QTest::newRow("ListBox1") << "ListBox1" << QRect(311, 104, 50, 129);
    QTest::newRow("ListBox2") << "ListBox2" << QRect(363, 104, 41, 129);
    QTest::newRow("VelCalendar") << "VelCalendar" << QRect(406, 104, 265, 129);
    QTest::newRow("Check05") << "Check05" << QRect(388, 8, 110, 14);
    QTest::newRow("Checksommar") << "Checksommar" << QRect(516, 8, 100, 14);
    QTest::newRow("ListBox3") << "ListBox3" << QRect(310, 24, 360, 61);
    QTest::newRow("Panelmap") << "Panelmap" << QRect(311, 235, 360, 180);
    QTest::newRow("map") << "map" << QRect(0, 0, 360, 180);
    QTest::newRow("Imagelat") << "Imagelat" << QRect(166, 311, 9, 45);
    QTest::newRow("ListLat1") << "ListLat1" << QRect(179, 310, 73, 52);
    QTest::newRow("ListLat2") << "ListLat2" << QRect(253, 310, 56, 52);
    QTest::newRow("Listlatdeg") << "Listlatdeg" << QRect(253, 310, 56, 52);
    QTest::newRow("Imagelong") << "Imagelong" << QRect(166, 359, 11, 56);
    QTest::newRow("ListLong1") << "ListLong1" << QRect(179, 362, 73, 52);
    QTest::newRow("ListLong2") << "ListLong2" << QRect(253, 362, 56, 52);
    QTest::newRow("Listlongdeg") << "Listlongdeg" << QRect(253, 362, 56, 52);
    QTest::newRow("RadioGroup1") << "RadioGroup1" << QRect(176, 415, 133, 59);
  }
  void controlGeometry() {
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    auto w = openWindow(settingsBytes(builtInLines()));
    auto* c = w->form->findChild<QWidget*>(name);
    QVERIFY2(c, qPrintable(name));
    QCOMPARE(c->geometry(), geometry);
  }

  void labelPositions_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QPoint>("topLeft");
    QTest::addColumn<QString>("text");
    QTest::newRow("Label1") << "Label1" << QPoint(311, 87) << "Year:";
    QTest::newRow("Label2") << "Label2" << QPoint(363, 87) << "Month:";
    QTest::newRow("Label17") << "Label17" << QPoint(313, 7) << "Time Zone:";
    QTest::newRow("Label11") << "Label11" << QPoint(698, 169) << "Moon Rise:";
    QTest::newRow("uppgang") << "uppgang" << QPoint(698, 182) << QString();
    QTest::newRow("Label14") << "Label14" << QPoint(698, 201) << "Moon Transit:";
    QTest::newRow("hogstupp") << "hogstupp" << QPoint(698, 214) << QString();
    QTest::newRow("Label13") << "Label13" << QPoint(698, 233) << "Moon Set:";
    QTest::newRow("nedgang") << "nedgang" << QPoint(698, 246) << QString();
    QTest::newRow("Label16") << "Label16" << QPoint(698, 343) << "Sun Rise:";
    QTest::newRow("soluppgang") << "soluppgang" << QPoint(698, 356) << QString();
    QTest::newRow("Label21") << "Label21" << QPoint(698, 374) << "Sun Transit:";
    QTest::newRow("solhogstupp") << "solhogstupp" << QPoint(698, 387) << QString();
    QTest::newRow("Label18") << "Label18" << QPoint(698, 406) << "Sun Set:";
    QTest::newRow("solnedgang") << "solnedgang" << QPoint(698, 419) << QString();
    QTest::newRow("latlongdec") << "latlongdec" << QPoint(314, 415) << QString();
    QTest::newRow("Labeldec") << "Labeldec" << QPoint(314, 432) << "Decimal Degrees";
    QTest::newRow("latlongmap") << "latlongmap" << QPoint(0, 160) << "----";
  }
  void labelPositions() {
    QFETCH(QString, name);
    QFETCH(QPoint, topLeft);
    QFETCH(QString, text);
    auto w = openWindow(settingsBytes(builtInLines()));
    auto* l = w->form->findChild<QLabel*>(name);
    QVERIFY2(l, qPrintable(name));
    QCOMPARE(l->pos(), topLeft);
    if (!text.isEmpty()) QCOMPARE(l->text(), text);
  }

  void rightAlignedLabelsEndAt671() {
    auto w = openWindow(settingsBytes(builtInLines()));
    for (QLabel* l : {w->form->latlongdeg, w->form->Labeldeg}) {
      QCOMPARE(l->geometry().right() + 1, 671);
      QVERIFY(l->alignment().testFlag(Qt::AlignRight));
    }
  }

  void textsFitTheirBoxes_data() {
    QTest::addColumn<QString>("family");
    // The face the layout is made for, and the fallback when it is not installed.
    QTest::newRow("Liberation Sans") << "Liberation Sans";
    QTest::newRow("DejaVu Sans") << "DejaVu Sans";
  }
  void textsFitTheirBoxes() {
    QFETCH(QString, family);
    if (!QFontDatabase::families().contains(family)) QSKIP("font not installed");
    Orvana::ApplyApplicationLook(family);
    auto w = openWindow(settingsBytes({"179", "0", "1", "13", "0", "0", "0", "99", "99", "0", "0", "0"}));
    w->firstTick();
    w->form->mapMouseMove(0, 179);  // the widest readout
    QStringList cut;
    for (QLabel* l : w->form->findChildren<QLabel*>()) {
      if (l->text().isEmpty() || (l->isHidden() && l != w->form->latlongmap)) continue;
      if (QFontMetrics(l->font()).horizontalAdvance(l->text()) > l->width())
        cut << l->objectName() + QLatin1Char('=') + l->text();
    }
    for (QCheckBox* c : w->form->findChildren<QCheckBox*>()) {
      if (c->isHidden()) continue;
      const int indicator = c->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, c) +
                            c->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, c);
      if (QFontMetrics(c->font()).horizontalAdvance(c->text()) + indicator > c->width())
        cut << c->objectName();
    }
    Orvana::ApplyApplicationLook();
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral(", "))));
  }

  void centredOnTheScreen() {
    auto w = openWindow(settingsBytes(builtInLines()));
    w->form->ShowCentred();
    QVERIFY(QTest::qWaitForWindowExposed(w->form.get()));
    // The window is placed before the desktop reports its frame, so the frame's
    // centre may be off by up to half a title bar (about 10 pixels).
    const QPoint centre = w->form->screen()->availableGeometry().center();
    const QPoint frameCentre = w->form->frameGeometry().center();
    QVERIFY2(std::abs(frameCentre.x() - centre.x()) <= 12 && std::abs(frameCentre.y() - centre.y()) <= 12,
             qPrintable(QStringLiteral("%1,%2").arg(frameCentre.x()).arg(frameCentre.y())));
  }

  void zoneListTexts() {
    auto w = openWindow(settingsBytes(builtInLines()));
    Orvana::TFormListBox* l = w->form->ListBox3;
    QCOMPARE(l->count(), 25);
    // Trailing blanks belong to the texts; the +9 entry has none.
    QCOMPARE(l->item(0)->text(), QStringLiteral("-12 Pacific Ocean nations "));
    QCOMPARE(l->item(12)->text(), QStringLiteral("0   UTC, Britain, Ireland, Portugal, Western Africa "));
    QCOMPARE(l->item(21)->text(), QStringLiteral("+9  Korea, Japan, Eastern Indonesia, Yakutsk (Russia)"));
    QCOMPARE(l->item(22)->text(), QStringLiteral("+10 Papua New Guinea, Eastern Australia, Vladivostok (Russia), "));
  }

  void listContents() {
    auto w = openWindow(settingsBytes(builtInLines()));
    TForm1& f = *w->form;
    QCOMPARE(f.ListBox1->count(), 801);
    QCOMPARE(f.ListBox1->item(0)->text(), QStringLiteral("1700"));
    QCOMPARE(f.ListBox1->item(800)->text(), QStringLiteral("2500"));
    QCOMPARE(f.ListBox2->count(), 12);
    QCOMPARE(f.ListLat1->count(), 180);
    QCOMPARE(f.ListLat1->item(89)->text(), QString::fromUtf8("00°N"));
    QCOMPARE(f.ListLong1->count(), 362);
    QCOMPARE(f.ListLong1->item(361)->text(), QString::fromUtf8("180°E"));
    QCOMPARE(f.ListLat2->count(), 100);
    QCOMPARE(f.Listlatdeg->count(), 60);
  }

  void timersTable() {
    auto w = openWindow(settingsBytes(builtInLines()));
    TForm1& f = *w->form;
    QCOMPARE(f.Timer1->Interval(), 100);
    QCOMPARE(f.Timer3->Interval(), 10000);
    QCOMPARE(f.Timer4->Interval(), 1000);
    QCOMPARE(f.Timer5->Interval(), 300);
    QCOMPARE(f.Timerprickrorlig->Interval(), 100);
    QVERIFY(f.Timer1->Enabled());  // started by the first phase display
    QVERIFY(f.Timer3->Enabled());
    QVERIFY(f.Timer4->Enabled());  // the last start-up step
    QVERIFY(f.Timer5->Enabled());
    QVERIFY(f.Timerprickrorlig->Enabled());
    QVERIFY(f.CheckStart->isHidden());
  }

  // ---- Start-up from settings files ------------------------------------------------

  void startup_data() {
    QTest::addColumn<std::optional<QByteArray>>("file");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<int>("lat1");
    QTest::addColumn<int>("long1");
    QTest::addColumn<int>("lat2");
    QTest::addColumn<int>("long2");
    QTest::addColumn<int>("zone");
    QTest::addColumn<double>("offset");
    QTest::addColumn<QString>("boxes");  // ticked: s Checksommar, f Checkfiske, h Check05, m CheckStart
    QTest::addColumn<bool>("sunday");
    QTest::addColumn<int>("radio");
    QTest::addColumn<int>("lineCount");

    const QList<QByteArray> d = builtInLines();
    // Without a file: the message, then the built-in lines. "59" is 30°N; "-18" is
    // outside the longitude list, which takes its fallback "00°W" (180); the offset is
    // line 2 + line 4 = 1 hour although the zone list shows UTC (no box recomputes it).
    QTest::newRow("no file") << std::optional<QByteArray>() << QStringList{kLoadError} << 59 << 180 << 0
                             << 0 << 12 << 1.0 << "" << true << 0 << 12;
    QTest::newRow("the built-in lines in a file")
        << std::optional(settingsBytes(d)) << QStringList{} << 59 << 180 << 0 << 0 << 12 << 1.0 << ""
        << true << 0 << 12;
    const QList<QByteArray> stockholm = {"30", "199", "2", "13", "1", "1", "0", "20", "5", "1", "0", "1"};
    // Summer time ticked: ChecksommarClick recomputes 1 + (13 - 12) + 0 = 2.
    QTest::newRow("a saved file") << std::optional(settingsBytes(stockholm)) << QStringList{} << 30 << 199
                                  << 20 << 5 << 13 << 2.0 << "sf" << false << 1 << 12;
    QTest::newRow("line 9 0: Sunday") << std::optional(settingsBytes(withLine(stockholm, 9, "0")))
                                      << QStringList{} << 30 << 199 << 20 << 5 << 13 << 2.0 << "sf" << true
                                      << 1 << 12;
    QTest::newRow("line 9 other text: Monday")
        << std::optional(settingsBytes(withLine(d, 9, "Sunday"))) << QStringList{} << 59 << 180 << 0 << 0
        << 12 << 1.0 << "" << false << 0 << 12;
    QTest::newRow("line 10 1: start minimized")
        << std::optional(settingsBytes(withLine(d, 10, "1"))) << QStringList{} << 59 << 180 << 0 << 0 << 12
        << 1.0 << "m" << true << 0 << 12;
    // The half hour west of Greenwich: (9 - 12) + 0.5 = -2.5.
    QTest::newRow("half hour")
        << std::optional(settingsBytes(withLine(withLine(d, 3, "9"), 6, "0.5"))) << QStringList{} << 59
        << 180 << 0 << 0 << 9 << -2.5 << "h" << true << 0 << 12;
    // "0.50" is not "0.5": Check05 stays clear and the offset stays line 2 + line 4.
    QTest::newRow("line 6 0.50") << std::optional(settingsBytes(withLine(d, 6, "0.50"))) << QStringList{}
                                 << 59 << 180 << 0 << 0 << 12 << 1.0 << "" << true << 0 << 12;
    QList<QByteArray> longer = stockholm;
    longer << "extra line" << "";
    QTest::newRow("more than 12 lines") << std::optional(settingsBytes(longer)) << QStringList{} << 30
                                        << 199 << 20 << 5 << 13 << 2.0 << "sf" << false << 1 << 14;
    // Missing lines read as empty: flags off, Monday, decimal degrees; lines 7 and 8
    // take their fallback "00"; an empty line 6 adds no half hour.
    QTest::newRow("fewer than 12 lines")
        << std::optional(settingsBytes({"30", "199", "-5", "7", "0"})) << QStringList{} << 30 << 199 << 0
        << 0 << 7 << -5.0 << "" << false << 0 << 5;
    QTest::newRow("LF only") << std::optional(QByteArray("30\n199\n2\n13\n1\n1\n0\n20\n5\n1\n0\n1\n"))
                             << QStringList{} << 30 << 199 << 20 << 5 << 13 << 2.0 << "sf" << false << 1 << 12;
    QTest::newRow("no final line break")
        << std::optional(settingsBytes(stockholm).chopped(2)) << QStringList{} << 30 << 199 << 20 << 5 << 13
        << 2.0 << "sf" << false << 1 << 12;
    QTest::newRow("a Latin-1 byte in line 9")
        << std::optional(settingsBytes(withLine(d, 9, "S\xf6ndag"))) << QStringList{} << 59 << 180 << 0 << 0
        << 12 << 1.0 << "" << false << 0 << 12;
    // Damaged numbers: each list takes its fallback item ("00°N", "00°W", "00", UTC),
    // line 2 counts as 0 hours, line 4 "x" is no summer hour. No message; the remaining
    // steps run (the timers are checked below).
    QTest::newRow("damaged numbers")
        << std::optional(settingsBytes({"abc", "", "x", "99", "x", "1", "0", "-1", "100", "0", "0", "0"}))
        << QStringList{} << 89 << 180 << 0 << 0 << 12 << 0.0 << "f" << true << 0 << 12;
    // Lines 2 and 4 beyond what the handlers write count as written: 14 + 2 hours.
    QTest::newRow("line 2 14 and line 4 2")
        << std::optional(settingsBytes(withLine(withLine(d, 2, "14"), 4, "2"))) << QStringList{} << 59 << 180
        << 0 << 0 << 12 << 16.0 << "" << true << 0 << 12;
    QTest::newRow("an empty file") << std::optional(QByteArray()) << QStringList{} << 89 << 180 << 0 << 0
                                   << 12 << 0.0 << "" << false << 0 << 0;
  }
  void startup() {
    QFETCH(std::optional<QByteArray>, file);
    QFETCH(QStringList, messages);
    QFETCH(int, lat1);
    QFETCH(int, long1);
    QFETCH(int, lat2);
    QFETCH(int, long2);
    QFETCH(int, zone);
    QFETCH(double, offset);
    QFETCH(QString, boxes);
    QFETCH(bool, sunday);
    QFETCH(int, radio);
    QFETCH(int, lineCount);

    auto w = openWindow(file);
    TForm1& f = *w->form;
    QCOMPARE(w->messages.Texts, messages);
    QCOMPARE(f.ListLat1->ItemIndex(), lat1);
    QCOMPARE(f.ListLong1->ItemIndex(), long1);
    QCOMPARE(f.ListLat2->ItemIndex(), lat2);
    QCOMPARE(f.ListLong2->ItemIndex(), long2);
    QCOMPARE(f.ListBox3->ItemIndex(), zone);
    QCOMPARE(f.TimeOffset, offset);
    QCOMPARE(f.Checksommar->isChecked(), boxes.contains(QLatin1Char('s')));
    QCOMPARE(f.Checkfiske->isChecked(), boxes.contains(QLatin1Char('f')));
    QCOMPARE(f.Check05->isChecked(), boxes.contains(QLatin1Char('h')));
    QCOMPARE(f.CheckStart->isChecked(), boxes.contains(QLatin1Char('m')));
    QCOMPARE(f.StartHiddenPending, boxes.contains(QLatin1Char('m')) ? 1 : 0);
    QCOMPARE(f.VelCalendar->StartOfWeek(), sunday ? VelCal::dowSunday : VelCal::dowMonday);
    QCOMPARE(f.RadioGroup1Items[1]->isChecked(), radio == 1);
    QCOMPARE(f.Listlatdeg->isHidden(), radio != 1);
    QCOMPARE(f.Memospara.Count(), lineCount);
    QCOMPARE(f.StartupDone, 0);
    QCOMPARE(f.HiddenToTray, 0);
    QCOMPARE(f.PointerFromMap, 0);
    // Whatever the lines held, start-up ran to its end: the blink and start-up timer
    // runs, the place was derived (marker, labels, calendar).
    QVERIFY(f.Timer4->Enabled());
    QVERIFY(!f.latlongdec->text().isEmpty());
    QVERIFY(!f.prick->isHidden());
    QCOMPARE(f.VelCalendar->Latitude(),
             Location::CalendarPlace({lat1, long1, lat2, long2}).Latitude);
    // The settings library's reading of the same lines agrees with the window.
    Settings::TLineStore lines;
    if (file) lines.LoadFromBytes(std::string_view(file->constData(), size_t(file->size())));
    QCOMPARE(Settings::StartupTimeOffset(lines), offset);
  }

  void firstTickShowsTheTimes() {
    auto w = openWindow(settingsBytes(builtInLines()));
    TForm1& f = *w->form;
    QVERIFY(f.CalendarChangeRuns().empty());
    w->firstTick();
    QCOMPARE(f.StartupDone, 1);
    QCOMPARE(int(f.CalendarChangeRuns().size()), 1);
    QVERIFY(f.CalendarChangeRuns()[0].PhaseDisplay);
    QVERIFY(!f.solhogstupp->text().isEmpty());
    w->firstTick();  // later ticks only blink
    QCOMPARE(int(f.CalendarChangeRuns().size()), 1);
  }

  void closingSavesNothing() {
    const QByteArray bytes = settingsBytes(builtInLines());
    auto w = openWindow(bytes);
    w->firstTick();
    w->form->Checkfiske->setChecked(true);
    QCOMPARE(w->form->Memospara.Line(5), std::string("1"));
    w->form->show();
    QVERIFY(w->form->close());
    QCOMPARE(w->fileBytes(), bytes);
  }

  // ---- Saving ---------------------------------------------------------------------

  void saveLoadSaveGivesTheSameBytes_data() {
    QTest::addColumn<std::optional<QByteArray>>("file");
    QTest::newRow("no file") << std::optional<QByteArray>();
    QTest::newRow("built-in lines") << std::optional(settingsBytes(builtInLines()));
    QTest::newRow("LF only, 14 lines") << std::optional(QByteArray("30\n199\n2\n13\n1\n1\n0\n20\n5\n1\n0\n1\nx\ny\n"));
    QTest::newRow("Latin-1 and short")
        << std::optional(QByteArray("10\r\n20\r\n0\r\n12\r\n0\r\n0\r\n0\r\n1\r\n2\r\nM\xe5ndag\r\n"));
  }
  void saveLoadSaveGivesTheSameBytes() {
    QFETCH(std::optional<QByteArray>, file);
    auto first = openWindow(file);
    first->messages.Texts.clear();
    first->form->ButtonSparaClick(nullptr);
    first->form->ButtonSparaClick(nullptr);
    QCOMPARE(first->messages.Texts, (QStringList{kSaveDone, kSaveDone}));
    const QByteArray saved = first->fileBytes();
    QVERIFY(!saved.contains("\n\n") && !saved.contains("\r\r"));
    // Every line of a saved file ends in CR LF.
    QCOMPARE(saved.count("\r\n"), qsizetype(first->form->Memospara.Count()));

    auto second = openWindow(saved);
    QVERIFY(second->messages.Texts.isEmpty());
    second->form->ButtonSparaClick(nullptr);
    QCOMPARE(second->fileBytes(), saved);
    QCOMPARE(second->form->Memospara, first->form->Memospara);
  }

  void savedFileHoldsTheChosenOptions() {
    auto w = openWindow(settingsBytes(builtInLines()));
    TForm1& f = *w->form;
    w->firstTick();
    f.Checkfiske->setChecked(true);
    f.Checksommar->setChecked(true);
    f.ListBox3->SetItemIndex(13);
    f.ListBox3Click(f.ListBox3);
    f.mapMouseMove(198, 31);
    f.mapClick(f.map);
    f.ButtonSparaClick(nullptr);
    // 59°N is index 30, 18°E index 199; hundredths kept (written without leading
    // zero); summer time plus +1 gives 2 hours.
    QCOMPARE(w->fileBytes(), settingsBytes({"30", "199", "2", "13", "1", "1", "0", "0", "0", "0", "0", "0"}));
  }

  void failedSaveKeepsTheOldFile() {
    TFailingWriter writer;
    const QByteArray bytes = settingsBytes(builtInLines());
    auto w = openWindow(bytes, QDate(2000, 1, 21), &writer);
    w->form->Checkfiske->setChecked(true);
    w->form->ButtonSparaClick(nullptr);
    QCOMPARE(writer.calls, 1);
    QCOMPARE(w->messages.Texts, QStringList{kSaveError});
    QCOMPARE(w->fileBytes(), bytes);
    QCOMPARE(w->form->Memospara.Line(5), std::string("1"));  // the lines are unchanged
  }

  void saveIntoAFolderThatIsGone() {
    auto w = openWindow(settingsBytes(builtInLines()));
    QVERIFY(w->dir.remove());
    w->form->ButtonSparaClick(nullptr);
    QCOMPARE(w->messages.Texts, QStringList{kSaveError});
  }

  // ---- Phase display and animation ---------------------------------------------------

  void phaseDisplayLabels() {
    // January 2000: new moon 6, first quarter 13, full moon 21, last quarter 28 (the
    // mean lunation of the phase model).
    auto w = openWindow(settingsBytes(withLine(builtInLines(), 5, "1")), QDate(2000, 1, 21));
    TForm1& f = *w->form;
    QCOMPARE(f.newmoon->text(), QStringLiteral("6"));
    QCOMPARE(f.firstq->text(), QStringLiteral("13"));
    QCOMPARE(f.fullmoon->text(), QStringLiteral("21"));
    QCOMPARE(f.lastq->text(), QStringLiteral("28"));
    QVERIFY(QRegularExpression(QStringLiteral("^\\d{1,3}%$")).match(f.ManFasVarde->text()).hasMatch());
    QVERIFY(QRegularExpression(QStringLiteral("^\\d{6} km$")).match(f.mandistans->text()).hasMatch());
    // Miles from the rounded kilometres.
    const long long km = f.mandistans->text().chopped(3).toLongLong();
    QCOMPARE(f.mandistmiles->text(), QStringLiteral("%1 miles").arg(std::llround(km * 0.621371)));
    QCOMPARE(f.SelYear, 2000);
    QCOMPARE(f.SelMonth, 1);
    QCOMPARE(f.SelDay, 21);
    QCOMPARE(f.PhaseDate.day, 21);
    QCOMPARE(f.PhaseDate.year, 2000);
    // The lists were brought to the calendar's date without their handlers.
    QCOMPARE(f.ListBox1->SelectedText(), QStringLiteral("2000"));
    QCOMPARE(f.ListBox2->SelectedText(), QStringLiteral("1"));
    QVERIFY(f.CalendarChangeRuns().empty());
    // 21 January 2000 (9880, waning): slot 17, picture Image13.
    QCOMPARE(f.TargetSlot, 17);
    // The fish days of January 2000 are marked.
    for (int d = 1; d <= 31; ++d) {
      const std::vector<int> fish = Phase::FishDaysOf(2000, 1);
      const bool expected = std::find(fish.begin(), fish.end(), d) != fish.end();
      QCOMPARE(f.VelCalendar->Model().IsMarked(d), expected);
    }
    QVERIFY(f.VelCalendar->Model().IsMarked(1));
    QVERIFY(!f.VelCalendar->Model().IsMarked(4));
  }

  void yearListSearchStopsAt2400() {
    auto w = openWindow(settingsBytes(builtInLines()), QDate(2450, 3, 1));
    QCOMPARE(w->form->ListBox1->SelectedText(), QStringLiteral("2400"));
    QCOMPARE(w->form->ListBox2->SelectedText(), QStringLiteral("3"));
  }

  void fishDaysClearedWhenUnticked() {
    auto w = openWindow(settingsBytes(withLine(builtInLines(), 5, "1")), QDate(2000, 1, 21));
    TForm1& f = *w->form;
    w->firstTick();
    QVERIFY(f.VelCalendar->Model().IsMarked(1));
    f.Checkfiske->setChecked(false);  // runs CheckfiskeClick, which refreshes
    QCOMPARE(f.Memospara.Line(5), std::string("0"));
    for (int d = 1; d <= 31; ++d) QVERIFY(!f.VelCalendar->Model().IsMarked(d));
  }

  void checkfiskeBeforeTheFirstTickDoesNotRefresh() {
    auto w = openWindow(settingsBytes(builtInLines()));
    const int runs = w->form->PhaseDisplayRuns();
    w->form->Checkfiske->setChecked(true);
    QCOMPARE(w->form->PhaseDisplayRuns(), runs);
    QCOMPARE(w->form->Memospara.Line(5), std::string("1"));
  }

  void firstAnimationWalksUpFromTheNewMoon() {
    auto w = openWindow(settingsBytes(builtInLines()), QDate(2000, 1, 21));
    TForm1& f = *w->form;
    QCOMPARE(f.ShownSlot, 1);
    QCOMPARE(shownPictureNumber(f), 0);  // the display hid every picture
    QList<int> walk;
    while (f.Timer1->Enabled() && walk.size() < 40) {
      f.Timer1Timer();
      walk << f.ShownSlot;
      QCOMPARE(shownPictureNumber(f), Phase::SlotPictureNumber(f.ShownSlot));
    }
    QCOMPARE(walk.size(), 16);  // 2, 3, ... 17
    QCOMPARE(walk.first(), 2);
    QCOMPARE(walk.last(), 17);
    QCOMPARE(shownPictureNumber(f), 13);
  }

  void animationFromSlot31ToSlot1() {
    auto w = openWindow(settingsBytes(builtInLines()));
    TForm1& f = *w->form;
    w->finishAnimation();
    f.ShownSlot = 31;
    f.TargetSlot = 1;
    f.Timer1->Start();
    int ticks = 0;
    while (f.Timer1->Enabled() && ticks < 40) {
      f.Timer1Timer();
      ++ticks;
      QCOMPARE(f.ShownSlot, 31 - ticks);  // by slot number, never across the seam
    }
    QCOMPARE(ticks, 30);
    QCOMPARE(shownPictureNumber(f), 24);  // the dark new moon
    QVERIFY(w->tray.Calls.filter(QStringLiteral("HideMainWindow")).isEmpty());
  }

  void arrivedAnimationShowsThePictureAgain() {
    auto w = openWindow(settingsBytes(builtInLines()));
    TForm1& f = *w->form;
    w->finishAnimation();
    f.Button1Click(nullptr);  // hides all pictures, same target
    QCOMPARE(shownPictureNumber(f), 0);
    QCOMPARE(w->finishAnimation(), 1);
    QCOMPARE(shownPictureNumber(f), Phase::SlotPictureNumber(f.TargetSlot));
  }

  void trayIconOnlyAtTheFirstDisplay() {
    auto w = openWindow(settingsBytes(builtInLines()), QDate(2000, 1, 21));
    TForm1& f = *w->form;
    QCOMPARE(w->tray.Calls, QStringList{QStringLiteral("ShowPhaseIcon 13")});
    w->firstTick();
    f.VelCalendar->SetDay(14);  // another date while shown: the icon stays
    QCOMPARE(f.TargetSlot, 9);
    QCOMPARE(w->tray.Calls, QStringList{QStringLiteral("ShowPhaseIcon 13")});
  }

  void startMinimizedHidesAtTheFirstTick() {
    auto w = openWindow(settingsBytes(withLine(builtInLines(), 10, "1")), QDate(2000, 1, 21));
    TForm1& f = *w->form;
    // No picture and no animation before the tick; the icon was set by the display.
    QCOMPARE(f.StartHiddenPending, 1);
    QCOMPARE(shownPictureNumber(f), 0);
    QVERIFY(!f.Timer1->Enabled());
    QCOMPARE(w->tray.Calls, QStringList{QStringLiteral("ShowPhaseIcon 13")});
    QCOMPARE(f.Memospara.Line(10), std::string("1"));

    w->firstTick();
    QCOMPARE(f.StartHiddenPending, 0);
    QCOMPARE(f.HiddenToTray, 1);
    QCOMPARE(f.StartupDone, 1);
    QVERIFY(f.Timer1->Enabled());
    // Hidden, then the first CalendarChange's display sets the icon once more.
    QCOMPARE(w->tray.Calls, (QStringList{QStringLiteral("ShowPhaseIcon 13"), QStringLiteral("HideMainWindow"),
                                         QStringLiteral("ShowPhaseIcon 13")}));
    // The walk's end hides the window again.
    w->finishAnimation();
    QCOMPARE(w->tray.Calls.last(), QStringLiteral("HideMainWindow"));
    QCOMPARE(shownPictureNumber(f), 13);
    // While hidden, every display sets the icon.
    f.VelCalendar->SetDay(14);
    QCOMPARE(w->tray.Calls.last(), QStringLiteral("ShowPhaseIcon 7"));
  }

  void checkStartWritesLine10() {
    auto w = openWindow(settingsBytes(builtInLines()));
    w->form->CheckStart->setChecked(true);
    QCOMPARE(w->form->Memospara.Line(10), std::string("1"));
    w->form->CheckStart->setChecked(false);
    QCOMPARE(w->form->Memospara.Line(10), std::string("0"));
  }

  void programTrayStandInKeepsTheWindowReachable() {
    // Without a tray given, hiding minimises to the taskbar instead of unmapping.
    DateCore::FixedClock clock(DateCore::EncodeDate(2000, 1, 21) + 0.5);
    Orvana::TRecordingMessageBox messages;
    QTemporaryDir dir;
    Orvana::TForm1Services s;
    s.Clock = &clock;
    s.Messages = &messages;
    s.SettingsDirectory = dir.path();
    TForm1 f(s);
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    f.Button2Click(nullptr);
    QCOMPARE(f.HiddenToTray, 1);
    QVERIFY(!f.isHidden());
    QVERIFY(f.windowState().testFlag(Qt::WindowMinimized));
    // Back from the taskbar: shown again, so the next animation leaves it alone.
    f.showNormal();
    QCOMPARE(f.HiddenToTray, 0);
    f.ShownSlot = 1;
    f.TargetSlot = 2;
    f.Timer1->Start();
    f.Timer1Timer();
    QVERIFY(!f.windowState().testFlag(Qt::WindowMinimized));
  }

  // ---- Map ----------------------------------------------------------------------------

  void mapReadout_data() {
    QTest::addColumn<QPoint>("pixel");
    QTest::addColumn<QString>("readout");
    // 90 - Y and 180 - X, north and west positive; two blanks between.
    QTest::newRow("centre") << QPoint(180, 90) << QString::fromUtf8("0°  0°");
    QTest::newRow("Stockholm") << QPoint(198, 31) << QString::fromUtf8("59°N  18°E");
    QTest::newRow("top left") << QPoint(0, 0) << QString::fromUtf8("90°N  180°W");
    QTest::newRow("top right") << QPoint(359, 0) << QString::fromUtf8("90°N  179°E");
    QTest::newRow("bottom left") << QPoint(0, 179) << QString::fromUtf8("89°S  180°W");
    QTest::newRow("bottom right") << QPoint(359, 179) << QString::fromUtf8("89°S  179°E");
  }
  void mapReadout() {
    QFETCH(QPoint, pixel);
    QFETCH(QString, readout);
    auto w = openWindow(settingsBytes(builtInLines()));
    TForm1& f = *w->form;
    QVERIFY(f.latlongmap->isHidden());
    f.mapMouseMove(pixel.x(), pixel.y());
    QCOMPARE(f.latlongmap->text(), readout);
    QVERIFY(!f.latlongmap->isHidden());
    QCOMPARE(f.PointerFromMap, 1);
    QCOMPARE(f.PointerLat, 90 - pixel.y());
    QCOMPARE(f.PointerLong, 180 - pixel.x());
    // The crosshair frames the pixel at 5 pixels.
    QCOMPARE(f.vansterhoger1->y(), pixel.y() - 5);
    QCOMPARE(f.vansterhoger2->y(), pixel.y() + 5);
    QCOMPARE(f.uppner1->x(), pixel.x() - 5);
    QCOMPARE(f.uppner2->x(), pixel.x() + 5);
    QVERIFY(!f.uppner2->isHidden());
    f.Timer3Timer();
    QVERIFY(f.latlongmap->isHidden());
    QVERIFY(f.vansterhoger1->isHidden());
    QVERIFY(!f.Timer3->Enabled());
  }

  void mapClickSelects_data() {
    QTest::addColumn<QPoint>("pixel");
    QTest::addColumn<int>("lat1");
    QTest::addColumn<int>("long1");
    QTest::addColumn<QString>("latText");
    QTest::addColumn<QString>("longText");
    QTest::newRow("Stockholm") << QPoint(198, 31) << 30 << 199 << "59°N" << "18°E";
    QTest::newRow("equator row") << QPoint(100, 90) << 90 << 100 << "00°S" << "80°W";
    QTest::newRow("column 180") << QPoint(180, 40) << 39 << 181 << "50°N" << "00°E";
    QTest::newRow("left column") << QPoint(0, 40) << 39 << 0 << "50°N" << "180°W";
    QTest::newRow("right column") << QPoint(359, 40) << 39 << 360 << "50°N" << "179°E";
    QTest::newRow("bottom row") << QPoint(200, 179) << 179 << 201 << "89°S" << "20°E";
    // The top row is 90°N, which the list does not have: the place becomes 89°N.
    QTest::newRow("top row") << QPoint(200, 0) << 0 << 201 << "89°N" << "20°E";
  }
  void mapClickSelects() {
    QFETCH(QPoint, pixel);
    QFETCH(int, lat1);
    QFETCH(int, long1);
    QFETCH(QString, latText);
    QFETCH(QString, longText);
    auto w = openWindow(settingsBytes(builtInLines()));
    TForm1& f = *w->form;
    w->firstTick();
    f.ListLat2->SetItemIndex(20);
    f.mapMouseMove(pixel.x(), pixel.y());
    f.mapClick(f.map);
    QCOMPARE(f.ListLat1->ItemIndex(), lat1);
    QCOMPARE(f.ListLong1->ItemIndex(), long1);
    QCOMPARE(f.ListLat1->SelectedText(), QString::fromUtf8(latText.toUtf8()));
    QCOMPARE(f.ListLong1->SelectedText(), QString::fromUtf8(longText.toUtf8()));
    QCOMPARE(f.ListLat2->ItemIndex(), 20);  // the hundredths stay
    QCOMPARE(f.Memospara.Line(0), std::to_string(lat1));
    QCOMPARE(f.Memospara.Line(1), std::to_string(long1));
    QCOMPARE(f.Memospara.Line(7), std::string("20"));
    // Lists, pointer, marker and calendar name one place.
    const Location::TPointer p = Location::SetPlaceFromLists(lat1, long1);
    QCOMPARE(f.PointerLat, p.PointerLat);
    QCOMPARE(f.PointerLong, p.PointerLong);
    QCOMPARE(f.prick->pos(), QPoint(178 - p.PointerLong, 88 - p.PointerLat));
    QVERIFY(!f.prick->isHidden());
    QCOMPARE(f.VelCalendar->Latitude(), Location::CalendarPlace({lat1, long1, 20, 0}).Latitude);
    QVERIFY(f.latlongdec->text().startsWith(latText + QStringLiteral(".20  ")));
    QVERIFY(!f.uppgang->text().isEmpty());
  }

  void mapClickHandsThePlaceToTheCalendar() {
    // A click at 59°N 18°E with the hundredths at "20" and "05".
    auto w = openWindow(settingsBytes(builtInLines()));
    TForm1& f = *w->form;
    f.ListLat2->SetItemIndex(20);
    f.ListLong2->SetItemIndex(5);
    f.mapMouseMove(198, 31);
    f.mapClick(f.map);
    QCOMPARE(f.VelCalendar->Latitude(), 59.201f);
    QCOMPARE(f.VelCalendar->Longitude(), -18.051f);
    QCOMPARE(f.latlongdec->text(), QString::fromUtf8("59°N.20  18°E.05"));
    QCOMPARE(f.latlongdeg->text(), QString::fromUtf8("59°N°12  18°E°3"));
    QCOMPARE(f.Listlatdeg->ItemIndex(), 12);
    QCOMPARE(f.Listlongdeg->ItemIndex(), 3);
  }

  void mapClickWithTheMouse() {
    auto w = openWindow(settingsBytes(builtInLines()));
    TForm1& f = *w->form;
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    w->firstTick();
    QTest::mouseMove(f.map, QPoint(198, 31));  // no button held: tracking delivers it
    QTRY_COMPARE(f.latlongmap->text(), QString::fromUtf8("59°N  18°E"));
    QTest::mouseClick(f.map, Qt::LeftButton, {}, QPoint(198, 31));
    QCOMPARE(f.ListLat1->SelectedText(), QString::fromUtf8("59°N"));
    QCOMPARE(f.ListLong1->SelectedText(), QString::fromUtf8("18°E"));
  }

  void calendarPlace_data() {
    QTest::addColumn<int>("lat1");
    QTest::addColumn<int>("lat2");
    QTest::addColumn<int>("long1");
    QTest::addColumn<int>("long2");
    QTest::addColumn<float>("latitude");
    QTest::addColumn<float>("longitude");
    QTest::addColumn<QString>("dec");
    QTest::addColumn<QString>("deg");
    // 59°N + 0.001 + 20 hundredths; 18°E is west-negative: -(18 + 0.001 + 0.05).
    QTest::newRow("59N.20 18E.05") << 30 << 20 << 199 << 5 << 59.201f << -18.051f
                                   << "59°N.20  18°E.05" << "59°N°12  18°E°3";
    QTest::newRow("00S.00 00W.00") << 90 << 0 << 180 << 0 << -0.001f << 0.001f << "00°S.00  00°W.00"
                                   << "00°S°0  00°W°0";
    QTest::newRow("89S.99 180E.99") << 179 << 99 << 361 << 99 << -89.991f << -180.991f
                                    << "89°S.99  180°E.99" << "89°S°59  180°E°59";
  }
  void calendarPlace() {
    QFETCH(int, lat1);
    QFETCH(int, lat2);
    QFETCH(int, long1);
    QFETCH(int, long2);
    QFETCH(float, latitude);
    QFETCH(float, longitude);
    QFETCH(QString, dec);
    QFETCH(QString, deg);
    auto w = openWindow(settingsBytes(builtInLines()));
    TForm1& f = *w->form;
    f.ListLat1->SetItemIndex(lat1);
    f.ListLat2->SetItemIndex(lat2);
    f.ListLong1->SetItemIndex(long1);
    f.ListLong2->SetItemIndex(long2);
    f.ListLong2Click(f.ListLong2);
    QCOMPARE(f.PointerFromMap, 0);
    QCOMPARE(f.VelCalendar->Latitude(), latitude);
    QCOMPARE(f.VelCalendar->Longitude(), longitude);
    QCOMPARE(f.latlongdec->text(), QString::fromUtf8(dec.toUtf8()));
    QCOMPARE(f.latlongdeg->text(), QString::fromUtf8(deg.toUtf8()));
  }

  void minuteListsSetHundredths_data() {
    QTest::addColumn<int>("minute");
    QTest::addColumn<int>("hundredths");
    QTest::newRow("50 minutes") << 50 << 84;  // 50 x 1.67 = 83.5, rounds to 84
    QTest::newRow("1 minute") << 1 << 2;
    QTest::newRow("59 minutes") << 59 << 99;
    QTest::newRow("0 minutes") << 0 << 0;
  }
  void minuteListsSetHundredths() {
    QFETCH(int, minute);
    QFETCH(int, hundredths);
    auto w = openWindow(settingsBytes(withLine(builtInLines(), 11, "1")));
    TForm1& f = *w->form;
    QVERIFY(!f.Listlatdeg->isHidden());
    f.Listlatdeg->SetItemIndex(minute);
    f.ListlatdegClick(f.Listlatdeg);
    QCOMPARE(f.ListLat2->ItemIndex(), hundredths);
    QCOMPARE(f.Listlatdeg->ItemIndex(), minute);  // 84 x 0.6 = 50.4 shows 50 again
    f.Listlongdeg->SetItemIndex(minute);
    f.ListlongdegClick(f.Listlongdeg);
    QCOMPARE(f.ListLong2->ItemIndex(), hundredths);
    QCOMPARE(f.Memospara.Line(8), std::to_string(hundredths));
  }

  void radioGroupColours_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<QColor>("decimal");
    QTest::addColumn<QColor>("degrees");
    QTest::newRow("decimal degrees") << 0 << QColor(0xFF, 0xFF, 0xFF) << QColor(0xC0, 0xC0, 0xC0);
    QTest::newRow("degrees, minutes") << 1 << QColor(0xC0, 0xC0, 0xC0) << QColor(0xFF, 0xFF, 0xFF);
  }
  void radioGroupColours() {
    QFETCH(int, index);
    QFETCH(QColor, decimal);
    QFETCH(QColor, degrees);
    auto w = openWindow(settingsBytes(withLine(builtInLines(), 11, index == 1 ? "0" : "1")));
    TForm1& f = *w->form;
    f.RadioGroup1Items[size_t(index)]->click();  // the user's choice runs the handler
    QCOMPARE(f.Memospara.Line(11), std::to_string(index));
    QCOMPARE(f.latlongdec->palette().color(QPalette::WindowText), decimal);
    QCOMPARE(f.Labeldec->palette().color(QPalette::WindowText), decimal);
    QCOMPARE(f.latlongdeg->palette().color(QPalette::WindowText), degrees);
    QCOMPARE(f.Labeldeg->palette().color(QPalette::WindowText), degrees);
    QCOMPARE(f.Listlongdeg->isHidden(), index == 0);
  }

  void markerBlink() {
    auto w = openWindow(settingsBytes(builtInLines()));
    TForm1& f = *w->form;
    QVERIFY(!f.prick->isHidden());
    f.BlinkMarker();
    QVERIFY(f.prick->isHidden());
    QCOMPARE(f.Timer4->Interval(), 2000);
    f.prickvanst->move(10, 10);
    f.BlinkMarker();
    QVERIFY(!f.prick->isHidden());
    QCOMPARE(f.Timer4->Interval(), 1000);
    QCOMPARE(f.prickvanst->x(), f.prick->x() - 5);  // the dots start again
  }

  void dotsTravel() {
    auto w = openWindow(settingsBytes(builtInLines()));
    TForm1& f = *w->form;
    f.mapMouseMove(198, 90);
    f.mapClick(f.map);
    const int L = f.prick->x(), T = f.prick->y(), W = f.prick->width(), H = f.prick->height();
    // The first cycle starts from the click's start positions; look at later ones.
    for (int i = 0; i < 200; ++i) f.TimerprickrorligTimer();
    QSet<int> left, right, up, down;
    for (int i = 0; i < 300; ++i) {
      f.TimerprickrorligTimer();
      left << L - f.prickvanst->x();
      right << f.prickhoger->x() - (L + W);
      up << T - f.prickupp->y();
      down << f.prickner->y() - (T + H);
      QCOMPARE(f.prickvanst->y(), T + 1);
      QCOMPARE(f.prickupp->x(), L + 1);
    }
    auto range = [](int A, int B) {
      QSet<int> s;
      for (int i = A; i <= B; ++i) s << i;
      return s;
    };
    // The restart gaps differ: 5 pixels left and right, 20 above, none below.
    QCOMPARE(left, range(6, 101));
    QCOMPARE(right, range(6, 101));
    QCOMPARE(up, range(21, 101));
    QCOMPARE(down, range(1, 101));
  }

  // ---- Time zone ----------------------------------------------------------------------

  void zoneOffset_data() {
    QTest::addColumn<int>("zone");
    QTest::addColumn<bool>("summer");
    QTest::addColumn<bool>("half");
    QTest::addColumn<double>("offset");
    QTest::addColumn<QByteArray>("line2");
    QTest::newRow("UTC") << 12 << false << false << 0.0 << QByteArray("0");
    QTest::newRow("+1 with summer time") << 13 << true << false << 2.0 << QByteArray("2");
    QTest::newRow("-3 with the half hour") << 9 << false << true << -2.5 << QByteArray("-2");
    QTest::newRow("-12") << 0 << false << false << -12.0 << QByteArray("-12");
    QTest::newRow("-12 with the half hour") << 0 << false << true << -11.5 << QByteArray("-11");
    QTest::newRow("+12 with both") << 24 << true << true << 13.5 << QByteArray("13");
  }
  void zoneOffset() {
    QFETCH(int, zone);
    QFETCH(bool, summer);
    QFETCH(bool, half);
    QFETCH(double, offset);
    QFETCH(QByteArray, line2);
    auto w = openWindow(settingsBytes(builtInLines()));
    TForm1& f = *w->form;
    w->firstTick();
    f.Checksommar->setChecked(summer);
    f.Check05->setChecked(half);
    f.ListBox3->SetItemIndex(zone);
    const size_t runs = f.CalendarChangeRuns().size();
    f.ListBox3Click(f.ListBox3);
    QCOMPARE(f.TimeOffset, offset);
    QCOMPARE(QByteArray::fromStdString(f.Memospara.Line(2)), line2);
    QCOMPARE(f.Memospara.Line(3), std::to_string(zone));
    QCOMPARE(f.Memospara.Line(4), std::string(summer ? "1" : "0"));
    QCOMPARE(f.Memospara.Line(6), std::string(half ? "0.5" : "0"));
    QCOMPARE(f.CalendarChangeRuns().size(), runs + 1);
  }

  void zoneChangeBeforeTheFirstTick() {
    auto w = openWindow(settingsBytes(builtInLines()));
    TForm1& f = *w->form;
    f.ListBox3->SetItemIndex(14);
    f.ListBox3Click(f.ListBox3);
    QCOMPARE(f.TimeOffset, 2.0);
    QVERIFY(f.CalendarChangeRuns().empty());  // the first tick shows the times
  }

  // ---- Dates and the six times --------------------------------------------------------

  void monthChoiceFromThe31st_data() {
    QTest::addColumn<int>("month");
    QTest::addColumn<QList<int>>("runs");  // per CalendarChange run: month * 1000 + day * 10 + phase display
    // From 31 January 2000. April: Day := 30 (the calendar still shows January, no
    // phase display), Month := 4 (both agree), then the handler's own run.
    QTest::newRow("April") << 4 << QList<int>{1300, 4301, 4301};
    QTest::newRow("November") << 11 << QList<int>{1300, 11301, 11301};
    // February gives the 28th, in the leap year 2000 too.
    QTest::newRow("February") << 2 << QList<int>{1280, 2281, 2281};
    QTest::newRow("May keeps the 31st") << 5 << QList<int>{5311, 5311};
  }
  void monthChoiceFromThe31st() {
    QFETCH(int, month);
    QFETCH(QList<int>, runs);
    auto w = openWindow(settingsBytes(builtInLines()), QDate(2000, 1, 31));
    TForm1& f = *w->form;
    w->firstTick();
    const size_t before = f.CalendarChangeRuns().size();
    f.ListBox2->SetItemIndex(month - 1);
    f.ListBox2Click(f.ListBox2);
    std::vector<TCalendarChangeRun> expected;
    for (int r : runs) expected.push_back({2000, r / 1000, (r % 1000) / 10, r % 10 == 1});
    const std::vector<TCalendarChangeRun> got(f.CalendarChangeRuns().begin() + long(before),
                                              f.CalendarChangeRuns().end());
    QVERIFY2(sameRuns(got, expected), qPrintable(describe(got)));
    QCOMPARE(f.SelMonth, month);
    QVERIFY(w->messages.Texts.isEmpty());
  }

  void clickOnTheSelectedYearRefreshesTheTimes() {
    auto w = openWindow(settingsBytes(builtInLines()), QDate(2000, 1, 21));
    TForm1& f = *w->form;
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    w->firstTick();
    f.uppgang->setText(QStringLiteral("stale"));
    const size_t runs = f.CalendarChangeRuns().size();
    const int displays = f.PhaseDisplayRuns();
    const int row = f.ListBox1->ItemIndex();
    QCOMPARE(f.ListBox1->SelectedText(), QStringLiteral("2000"));
    QTest::mouseClick(f.ListBox1->viewport(), Qt::LeftButton, {},
                      f.ListBox1->visualItemRect(f.ListBox1->item(row)).center());
    // The calendar ignores the equal year; the handler's own run refreshes.
    QCOMPARE(f.CalendarChangeRuns().size(), runs + 1);
    QCOMPARE(f.PhaseDisplayRuns(), displays + 1);
    QVERIFY(f.uppgang->text() != QStringLiteral("stale"));
  }

  void keyboardMonthChange() {
    auto w = openWindow(settingsBytes(builtInLines()), QDate(2000, 1, 21));
    TForm1& f = *w->form;
    w->firstTick();
    f.ListBox2->setFocus();
    QTest::keyClick(f.ListBox2, Qt::Key_Down);
    QCOMPARE(f.VelCalendar->Month(), 2);
    QCOMPARE(f.SelMonth, 2);
  }

  void dashRule_data() {
    QTest::addColumn<QDate>("date");
    QTest::addColumn<bool>("moonDash");
    QTest::addColumn<bool>("sunDash");
    // At 89°N on 21 June the sun never sets; the moon (declination above 1°) does not
    // set either. In Stockholm both rise and set.
    QTest::newRow("89N midsummer") << QDate(2000, 6, 21) << true << true;
  }
  void dashRule() {
    QFETCH(QDate, date);
    QFETCH(bool, moonDash);
    QFETCH(bool, sunDash);
    auto w = openWindow(settingsBytes(withLine(withLine(builtInLines(), 0, "0"), 1, "199")), date);
    TForm1& f = *w->form;
    w->firstTick();
    QCOMPARE(f.uppgang->text() == QStringLiteral("-"), moonDash);
    QCOMPARE(f.nedgang->text() == QStringLiteral("-"), moonDash);
    QCOMPARE(f.hogstupp->text() == QStringLiteral("-"), moonDash);
    QCOMPARE(f.soluppgang->text() == QStringLiteral("-"), sunDash);
    QCOMPARE(f.solnedgang->text() == QStringLiteral("-"), sunDash);
    // The sun's transit keeps its time.
    QCOMPARE(f.solhogstupp->text(), clockText(f.VelCalendar->SunTransitTime()));
  }

  void noDashInStockholm() {
    auto w = openWindow(settingsBytes({"30", "199", "1", "13", "0", "0", "0", "20", "5", "0", "0", "0"}),
                        QDate(2000, 6, 21));
    w->firstTick();
    TForm1& f = *w->form;
    for (QLabel* l : {f.uppgang, f.hogstupp, f.nedgang, f.soluppgang, f.solhogstupp, f.solnedgang})
      QVERIFY2(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d$")).match(l->text()).hasMatch(),
               qPrintable(l->objectName() + QLatin1Char('=') + l->text()));
  }

  void moonRisePushedPastMidnight() {
    // Stockholm, 25 June 2000: the moon rises at 23:35 UT; two hours east of Greenwich
    // that is 01:35 on the 26th, and the label shows only the clock time.
    auto w = openWindow(settingsBytes({"30", "199", "0", "12", "0", "0", "0", "20", "5", "0", "0", "0"}),
                        QDate(2000, 6, 25));
    TForm1& f = *w->form;
    w->firstTick();
    const double ut = f.VelCalendar->MoonRiseTime();
    QCOMPARE(int(std::floor(ut)), int(DateCore::EncodeDate(2000, 6, 25)));
    QVERIFY(ut - std::floor(ut) > 23.0 / 24);
    f.ListBox3->SetItemIndex(14);
    f.ListBox3Click(f.ListBox3);
    const double local = f.VelCalendar->MoonRiseTime();
    QCOMPARE(int(std::floor(local)), int(DateCore::EncodeDate(2000, 6, 26)));
    QCOMPARE(f.uppgang->text(), clockText(local));
    QVERIFY(f.uppgang->text().startsWith(QStringLiteral("01:")));
  }

  void storedOffsetBeyondTheZoneList() {
    // Line 2 "14" is the one way to UTC+14 (the zone list ends at +12, the boxes add
    // 1.5): every time is that of UTC moved on by 14 hours.
    const QList<QByteArray> utc = {"30", "199", "0", "12", "0", "0", "0", "20", "5", "0", "0", "0"};
    auto w0 = openWindow(settingsBytes(utc), QDate(2000, 6, 21));
    auto w14 = openWindow(settingsBytes(withLine(utc, 2, "14")), QDate(2000, 6, 21));
    w0->firstTick();
    w14->firstTick();
    TForm1& f = *w14->form;
    QCOMPARE(f.TimeOffset, 14.0);
    QCOMPARE(f.ListBox3->ItemIndex(), 12);  // the list shows its own entry, as written
    const VelCal::TVelCalendar& c0 = *w0->form->VelCalendar;
    const VelCal::TVelCalendar& c14 = *f.VelCalendar;
    const std::pair<QLabel*, std::pair<double, double>> times[] = {
        {f.uppgang, {c0.MoonRiseTime(), c14.MoonRiseTime()}},
        {f.hogstupp, {c0.MoonTransitTime(), c14.MoonTransitTime()}},
        {f.nedgang, {c0.MoonSetTime(), c14.MoonSetTime()}},
        {f.soluppgang, {c0.SunRiseTime(), c14.SunRiseTime()}},
        {f.solhogstupp, {c0.SunTransitTime(), c14.SunTransitTime()}},
        {f.solnedgang, {c0.SunSetTime(), c14.SunSetTime()}},
    };
    for (const auto& [label, t] : times) {
      // 14 hours later, to well within a millisecond (the times are doubles of days).
      QVERIFY2(std::fabs(t.second - t.first - 14.0 / 24) < 1e-8, qPrintable(label->objectName()));
      QCOMPARE(label->text(), clockText(t.second));
    }
  }

  void dateIn1750() {
    // Before 1900 the date-time values are negative: the time of day is still
    // v - floor(v) (-99.75 is 06:00), not the distance to the day's start.
    auto w = openWindow(settingsBytes({"30", "199", "1", "12", "0", "0", "0", "20", "5", "0", "0", "0"}));
    TForm1& f = *w->form;
    w->firstTick();
    f.ListBox1->SetItemIndex(50);
    f.ListBox1Click(f.ListBox1);
    f.ListBox2->SetItemIndex(2);
    f.ListBox2Click(f.ListBox2);
    QCOMPARE(f.VelCalendar->Year(), 1750);
    QCOMPARE(f.VelCalendar->Month(), 3);
    QCOMPARE(f.SelYear, 1750);
    const double rise = f.VelCalendar->SunRiseTime();
    QVERIFY(rise < 0);
    QCOMPARE(f.soluppgang->text(), clockText(rise));
    QVERIFY(f.soluppgang->text().section(QLatin1Char(':'), 0, 0).toInt() < 12);  // morning, not evening
    QCOMPARE(f.uppgang->text(), clockText(f.VelCalendar->MoonRiseTime()));
    QVERIFY(w->messages.Texts.isEmpty());
  }

  void localeTimeFormat_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("pattern");
    QTest::newRow("C") << "C" << "^\\d\\d:\\d\\d:\\d\\d$";
    QTest::newRow("German") << "de_DE" << "^\\d\\d:\\d\\d:\\d\\d$";
    QTest::newRow("US 12-hour clock") << "en_US" << "^\\d{1,2}:\\d\\d:\\d\\d\\s(AM|PM)$";
    QTest::newRow("Finnish dots") << "fi_FI" << "^\\d{1,2}\\.\\d\\d\\.\\d\\d$";
  }
  void localeTimeFormat() {
    QFETCH(QString, locale);
    QFETCH(QString, pattern);
    QLocale::setDefault(QLocale(locale));
    auto w = openWindow(settingsBytes({"30", "199", "1", "12", "0", "0", "0", "20", "5", "0", "0", "0"}),
                        QDate(2000, 1, 21));
    w->firstTick();
    const QString text = w->form->solhogstupp->text();
    QVERIFY2(QRegularExpression(pattern).match(text).hasMatch(), qPrintable(text));
    QVERIFY(!text.contains(QStringLiteral("UTC")));
  }

  void formatWithoutZone() {
    QLocale::setDefault(QLocale(QStringLiteral("en_US")));
    QCOMPARE(Orvana::LongTimeFormatWithoutZone().replace(QChar(0x202F), QLatin1Char(' ')),
             QStringLiteral("h:mm:ss AP"));
    QLocale::setDefault(QLocale::c());
    QCOMPARE(Orvana::LongTimeFormatWithoutZone(), QStringLiteral("HH:mm:ss"));
  }

  void dayClickRunsThePhaseDisplayTwice() {
    // A day cell: OnClick runs the display with the old date, then the new day fires
    // OnChange, whose CalendarChange runs it again.
    auto w = openWindow(settingsBytes(builtInLines()), QDate(2000, 1, 21));
    TForm1& f = *w->form;
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    w->firstTick();
    const int displays = f.PhaseDisplayRuns();
    // 14 January 2000 is a Friday: column 5 of the row after the 7th (Sunday start).
    int col = -1, row = -1;
    for (int r = 1; r < 7 && col < 0; ++r)
      for (int c = 0; c < 7; ++c)
        if (f.VelCalendar->CellCaption(c, r) == QStringLiteral("14")) {
          col = c;
          row = r;
          break;
        }
    QVERIFY(col >= 0);
    QTest::mouseClick(f.VelCalendar, Qt::LeftButton, {}, f.VelCalendar->CellRect(col, row).center());
    QCOMPARE(f.VelCalendar->Day(), 14);
    QCOMPARE(f.PhaseDisplayRuns(), displays + 2);
    QCOMPARE(f.TargetSlot, 9);
  }
};

QTEST_MAIN(TstOrvana4Unit)
#include "tst_orvana4unit.moc"
