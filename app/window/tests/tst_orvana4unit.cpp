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

#include "CoordinateLists.h"
#include "MapPointer.h"
#include "MonthScan.h"
#include "PhaseSlots.h"
#include "SettingsRules.h"
#include "WindowTestSupport.h"
#include "ZoneService.h"

using namespace WindowTest;

namespace {

const QString kLoadError = QStringLiteral("An error occurred while loading preferences");
const QString kSaveDone = QStringLiteral("Settings saved");
const QString kSaveError = QStringLiteral("An error occurred during saving settings");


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

/// The window's own controls: every widget below it that carries a form name (the
/// parts of Qt's composite widgets, such as a list's scroll bars, carry none).
QList<QWidget*> namedControls(TForm1& Form) {
  QList<QWidget*> out;
  for (QWidget* c : Form.findChildren<QWidget*>())
    if (!c->objectName().isEmpty() && !c->objectName().startsWith(QLatin1String("qt_")) && c->window() == &Form)
      out << c;
  return out;
}

/// What a control covers in its parent: a label of one line of text the ink of its
/// text (placed by its alignment, within the label), any other control its box.
QRect coveredArea(QWidget* C) {
  auto* l = qobject_cast<QLabel*>(C);
  if (!l || l->text().isEmpty() || l->text().contains(QLatin1Char('\n')) || !l->pixmap().isNull())
    return C->geometry();
  const QFontMetrics fm(l->font());
  const int left = l->alignment().testFlag(Qt::AlignRight) ? l->width() - fm.horizontalAdvance(l->text()) : 0;
  const QRect ink = fm.tightBoundingRect(l->text()).translated(left, fm.ascent());
  return ink.intersected(l->rect()).translated(l->pos());
}

/// The layout checks' rows: the face the layout is made for and its fallback, each
/// also with both options ticked, when the zone label shows too (here with one of
/// the longest zone names).
void layoutCases() {
  QTest::addColumn<QString>("family");
  QTest::addColumn<QString>("systemZone");  // empty: both options clear
  QTest::addColumn<QString>("language");    // empty: the texts as written
  // Every language's texts in both faces: a translation may be longer than the text
  // each box was made for.
  for (const char* language : kLanguages)
    for (const char* family : {"Liberation Sans", "DejaVu Sans"}) {
      const QString l = QString::fromLatin1(language);
      const char* suffix = *language ? language : "en";
      QTest::addRow("%s, %s", family, suffix) << QString::fromLatin1(family) << QString() << l;
      QTest::addRow("%s, both options, %s", family, suffix)
          << QString::fromLatin1(family) << QStringLiteral("America/Argentina/Buenos_Aires") << l;
    }
}

/// A window for the layout checks: Lines, with lines 12 and 13 ticked when a zone
/// is given (the window's system zone then).
std::unique_ptr<TWindow> layoutWindow(QList<QByteArray> Lines, const QString& SystemZone) {
  TWindowOptions o;
  if (!SystemZone.isEmpty()) {
    Lines << "1" << "1";
    o.Zone = Zones::LoadZone(SystemZone.toStdString());
  }
  return openWindow(settingsBytes(Lines), o);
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

  // ---- The layout, as a user sees it ----------------------------------------------

  void controlsStayInsideAndApart_data() { layoutCases(); }
  void controlsStayInsideAndApart() {
    // Every control lies inside the 799 x 479 client area (the background picture
    // apart: 800 x 480, stretched one pixel past it). Siblings shown at one time
    // never cover each other, apart from the overlaps the window is made of:
    // everything stands on the background picture (Image29), the "+/- 1 day" note
    // on the moon picture's dark corner, the marker, crosshair, dots and readout on
    // the map, and each image button's normal picture, highlight picture and hit
    // area at one place. A label counts with the ink of its text, not its whole box,
    // since only the text covers anything.
    QFETCH(QString, family);
    QFETCH(QString, systemZone);
    QFETCH(QString, language);
    if (!QFontDatabase::families().contains(family)) QSKIP("font not installed");
    const TLanguage speaking(language);
    QVERIFY(speaking.Installed);
    Orvana::ApplyApplicationLook(family);
    auto w = layoutWindow(builtInLines(), systemZone);
    TForm1& f = *w->form;
    f.show();
    w->firstTick();
    w->finishAnimation();
    const QList<QWidget*> controls = namedControls(f);

    const QRect client(0, 0, 799, 479);
    QStringList outside;
    for (QWidget* c : controls) {
      if (c->objectName() == QLatin1String("Image29")) continue;
      const QRect r(c->mapTo(&f, QPoint(0, 0)), c->size());
      if (!client.contains(r))
        outside << QStringLiteral("%1 %2,%3 %4x%5")
                       .arg(c->objectName())
                       .arg(r.x())
                       .arg(r.y())
                       .arg(r.width())
                       .arg(r.height());
    }

    const auto meant = [](const QString& A, const QString& B) {
      const QStringList buttons{QStringLiteral("exit"),   QStringLiteral("save"),
                                QStringLiteral("change"), QStringLiteral("help"),
                                QStringLiteral("find"),   QStringLiteral("almanac")};
      for (const QString& b : buttons)
        if (A.startsWith(b, Qt::CaseInsensitive) && B.startsWith(b, Qt::CaseInsensitive))
          return true;
      const QStringList bases{QStringLiteral("Image29"), QStringLiteral("map")};
      if (bases.contains(A) || bases.contains(B)) return true;
      const QRegularExpression moon(QStringLiteral("^Image([1-9]|1[0-9]|2[0-8])$"));
      return (moon.match(A).hasMatch() && B == QLatin1String("PlusMinusOneDay")) ||
             (moon.match(B).hasMatch() && A == QLatin1String("PlusMinusOneDay"));
    };
    QStringList overlaps;
    for (int i = 0; i < controls.size(); ++i)
      for (int j = i + 1; j < controls.size(); ++j) {
        QWidget* a = controls[i];
        QWidget* b = controls[j];
        if (a->parentWidget() != b->parentWidget() || !a->isVisibleTo(&f) || !b->isVisibleTo(&f)) continue;
        if (meant(a->objectName(), b->objectName())) continue;
        if (coveredArea(a).intersects(coveredArea(b)))
          overlaps << a->objectName() + QLatin1Char('/') + b->objectName();
      }
    Orvana::ApplyApplicationLook();
    QVERIFY2(outside.isEmpty(), qPrintable(QStringLiteral("outside: ") + outside.join(QStringLiteral(", "))));
    QVERIFY2(overlaps.isEmpty(), qPrintable(QStringLiteral("overlapping: ") + overlaps.join(QStringLiteral(", "))));
  }

  void layoutTableNamesTheRealParents() {
    // Each row of the layout table places its control relative to the parent it
    // names; every control of the window has exactly one row, apart from those
    // placed by their own code: the help panel and its lines (HelpPanel.cpp), the
    // place search box's parts (PlaceSearchBox.cpp) and the keyboard focus ring,
    // which follows the focus (Accessibility.cpp).
    auto w = openWindow(settingsBytes(builtInLines()));
    TForm1& f = *w->form;
    QStringList wrong, rows;
    for (const Orvana::TLayoutParent& r : Orvana::TForm1TestAccess::LayoutParents()) {
      const QString name = QString::fromLatin1(r.Name);
      rows << name;
      const QList<QWidget*> found = f.findChildren<QWidget*>(name);
      const QString parent = found.size() == 1 && found[0]->parentWidget()
                                 ? found[0]->parentWidget()->objectName()
                                 : QStringLiteral("(%1 found)").arg(found.size());
      if (parent != QLatin1String(r.Parent))
        wrong << QStringLiteral("%1: %2, not %3").arg(name, parent, QLatin1String(r.Parent));
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral("; "))));
    QStringList withoutRow;
    const QRegularExpression ownPlace(
        QStringLiteral("^(PanelHelp(Line[0-9]+)?|PlaceSearch(Edit|List|Note)|FocusRing)$"));
    for (QWidget* c : namedControls(f))
      if (rows.count(c->objectName()) != 1 && !ownPlace.match(c->objectName()).hasMatch())
        withoutRow << c->objectName();
    QVERIFY2(withoutRow.isEmpty(), qPrintable(QStringLiteral("not once in the table: ") +
                                              withoutRow.join(QStringLiteral(", "))));
  }

  void degreeLabelsEndWithTheMap() {
    // The degrees-and-minutes texts stand right-aligned under the map's right edge,
    // whatever their width.
    auto w = openWindow(settingsBytes(builtInLines()));
    TForm1& f = *w->form;
    const int mapRight = ui::Panelmap(f)->geometry().right();
    for (QLabel* l : {ui::latlongdeg(f), ui::Labeldeg(f)}) {
      QVERIFY(l->alignment().testFlag(Qt::AlignRight));
      QCOMPARE(l->geometry().right(), mapRight);
    }
  }

  void textsFitTheirBoxes_data() { layoutCases(); }
  void textsFitTheirBoxes() {
    QFETCH(QString, family);
    QFETCH(QString, systemZone);
    QFETCH(QString, language);
    if (!QFontDatabase::families().contains(family)) QSKIP("font not installed");
    const TLanguage speaking(language);
    QVERIFY(speaking.Installed);
    Orvana::ApplyApplicationLook(family);
    auto w = layoutWindow({"179", "0", "1", "13", "0", "0", "0", "99", "99", "0", "0", "0"}, systemZone);
    if (!systemZone.isEmpty()) QVERIFY(!ui::LabelZone(*w->form)->isHidden());
    w->firstTick();
    ui::moveOnMap(*w->form, 0, 179);  // the widest readout
    QStringList cut;
    for (QLabel* l : w->form->findChildren<QLabel*>()) {
      if (l->text().isEmpty() || (l->isHidden() && l != ui::latlongmap(*w->form))) continue;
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
    Orvana::TFormListBox* l = ui::ListBox3(*w->form);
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
    QCOMPARE(ui::ListBox1(f)->count(), 801);
    QCOMPARE(ui::ListBox1(f)->item(0)->text(), QStringLiteral("1700"));
    QCOMPARE(ui::ListBox1(f)->item(800)->text(), QStringLiteral("2500"));
    QCOMPARE(ui::ListBox2(f)->count(), 12);
    QCOMPARE(ui::ListLat1(f)->count(), 180);
    QCOMPARE(ui::ListLat1(f)->item(89)->text(), QString::fromUtf8("00°N"));
    QCOMPARE(ui::ListLong1(f)->count(), 362);
    QCOMPARE(ui::ListLong1(f)->item(361)->text(), QString::fromUtf8("180°E"));
    QCOMPARE(ui::ListLat2(f)->count(), 100);
    QCOMPARE(ui::Listlatdeg(f)->count(), 60);
  }

  void timersTable() {
    auto w = openWindow(settingsBytes(builtInLines()));
    TForm1& f = *w->form;
    QCOMPARE(ui::Timer1(f)->Interval(), 100);
    QCOMPARE(ui::Timer3(f)->Interval(), 10000);
    QCOMPARE(ui::Timer4(f)->Interval(), 1000);
    QCOMPARE(ui::Timer5(f)->Interval(), 300);
    QCOMPARE(ui::Timerprickrorlig(f)->Interval(), 100);
    QVERIFY(ui::Timer1(f)->Enabled());  // started by the first phase display
    QVERIFY(ui::Timer3(f)->Enabled());
    QVERIFY(ui::Timer4(f)->Enabled());  // the last start-up step
    QVERIFY(ui::Timer5(f)->Enabled());
    QVERIFY(ui::Timerprickrorlig(f)->Enabled());
    QVERIFY(ui::CheckStart(f)->isHidden());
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

    // The lines' own rules (line breaks, bytes, each line's accepted texts) are
    // tested in app/settings/tests and fuzz/window/tst_damagedsettings; these rows
    // show that the window's controls take what the start-up rules decide.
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
    QTest::newRow("line 10 1: start minimized")
        << std::optional(settingsBytes(withLine(d, 10, "1"))) << QStringList{} << 59 << 180 << 0 << 0 << 12
        << 1.0 << "m" << true << 0 << 12;
    // The half hour west of Greenwich: (9 - 12) + 0.5 = -2.5.
    QTest::newRow("half hour")
        << std::optional(settingsBytes(withLine(withLine(d, 3, "9"), 6, "0.5"))) << QStringList{} << 59
        << 180 << 0 << 0 << 9 << -2.5 << "h" << true << 0 << 12;
    QList<QByteArray> longer = stockholm;
    longer << "extra line" << "";
    QTest::newRow("more than 12 lines") << std::optional(settingsBytes(longer)) << QStringList{} << 30
                                        << 199 << 20 << 5 << 13 << 2.0 << "sf" << false << 1 << 14;
    // Missing lines read as empty: flags off, Monday, decimal degrees; lines 7 and 8
    // take their fallback "00"; an empty line 6 adds no half hour. The start-up's
    // handlers write their lines, the last of them the place's line 8, so the store
    // grows to 9 lines (the lines between read as empty as before).
    QTest::newRow("fewer than 12 lines")
        << std::optional(settingsBytes({"30", "199", "-5", "7", "0"})) << QStringList{} << 30 << 199 << 0
        << 0 << 7 << -5.0 << "" << false << 0 << 9;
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
    // A file of no settings at all is damaged: the message, and the built-in lines
    // as without a file.
    QTest::newRow("an empty file") << std::optional(QByteArray()) << QStringList{kLoadError} << 59
                                   << 180 << 0 << 0 << 12 << 1.0 << "" << true << 0 << 12;
    QTest::newRow("a file of blanks and breaks")
        << std::optional(QByteArray(" \r\n\t\n\r\n ")) << QStringList{kLoadError} << 59 << 180 << 0
        << 0 << 12 << 1.0 << "" << true << 0 << 12;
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
    QCOMPARE(ui::ListLat1(f)->ItemIndex(), lat1);
    QCOMPARE(ui::ListLong1(f)->ItemIndex(), long1);
    QCOMPARE(ui::ListLat2(f)->ItemIndex(), lat2);
    QCOMPARE(ui::ListLong2(f)->ItemIndex(), long2);
    QCOMPARE(ui::ListBox3(f)->ItemIndex(), zone);
    QCOMPARE(ui::TimeOffset(f), offset);
    QCOMPARE(ui::Checksommar(f)->isChecked(), boxes.contains(QLatin1Char('s')));
    QCOMPARE(ui::Checkfiske(f)->isChecked(), boxes.contains(QLatin1Char('f')));
    QCOMPARE(ui::Check05(f)->isChecked(), boxes.contains(QLatin1Char('h')));
    QCOMPARE(ui::CheckStart(f)->isChecked(), boxes.contains(QLatin1Char('m')));
    QCOMPARE(ui::StartHiddenPending(f), boxes.contains(QLatin1Char('m')) ? 1 : 0);
    QCOMPARE(ui::VelCalendar(f)->StartOfWeek(), sunday ? VelCal::dowSunday : VelCal::dowMonday);
    QCOMPARE(ui::RadioGroup1Item(f, 1)->isChecked(), radio == 1);
    QCOMPARE(ui::Listlatdeg(f)->isHidden(), radio != 1);
    QCOMPARE(ui::Memospara(f).Count(), lineCount);
    QCOMPARE(ui::StartupDone(f), 0);
    QCOMPARE(ui::HiddenToTray(f), 0);
    QCOMPARE(ui::PointerFromMap(f), 0);
    // Whatever the lines held, start-up ran to its end: the blink and start-up timer
    // runs, the place was derived (marker, labels, calendar).
    QVERIFY(ui::Timer4(f)->Enabled());
    QVERIFY(!ui::latlongdec(f)->text().isEmpty());
    QVERIFY(!ui::prick(f)->isHidden());
    QCOMPARE(ui::VelCalendar(f)->Latitude(),
             Location::CalendarPlace({lat1, long1, lat2, long2}).Latitude);
    // The settings library's reading of the same lines agrees with the window.
    Settings::TLineStore lines;  // the built-in lines where the file cannot be used
    if (file && file->trimmed().size() > 0)
      lines.LoadFromBytes(std::string_view(file->constData(), size_t(file->size())));
    QCOMPARE(Settings::StartupTimeOffset(lines), offset);
  }

  void firstTickShowsTheTimes() {
    auto w = openWindow(settingsBytes(builtInLines()));
    TForm1& f = *w->form;
    QSignalSpy changes(&f, &TForm1::calendarChanged);
    QSignalSpy displays(&f, &TForm1::phaseDisplayed);
    w->firstTick();
    QCOMPARE(ui::StartupDone(f), 1);
    QCOMPARE(ui::spiedDates(changes), QList<QDate>{QDate(2000, 1, 21)});
    QCOMPARE(ui::spiedDates(displays), QList<QDate>{QDate(2000, 1, 21)});
    QVERIFY(!ui::solhogstupp(f)->text().isEmpty());
    w->firstTick();  // later ticks only blink
    QCOMPARE(changes.count(), 1);
    QCOMPARE(displays.count(), 1);
  }

  void closingSavesNothing() {
    const QByteArray bytes = settingsBytes(builtInLines());
    auto w = openWindow(bytes);
    w->firstTick();
    ui::Checkfiske(*w->form)->setChecked(true);
    QCOMPARE(ui::Memospara(*w->form).Line(5), std::string("1"));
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
    ui::buttonClick(ui::saveknapp(*first->form));
    ui::buttonClick(ui::saveknapp(*first->form));
    QCOMPARE(first->messages.Texts, (QStringList{kSaveDone, kSaveDone}));
    const QByteArray saved = first->fileBytes();
    QVERIFY(!saved.contains("\n\n") && !saved.contains("\r\r"));
    // Every line of a saved file ends in CR LF; a short file is saved complete.
    QCOMPARE(saved.count("\r\n"),
             qsizetype(Settings::SavedLines(ui::Memospara(*first->form)).Count()));
    QVERIFY(saved.count("\r\n") >= 12);

    auto second = openWindow(saved);
    QVERIFY(second->messages.Texts.isEmpty());
    ui::buttonClick(ui::saveknapp(*second->form));
    QCOMPARE(second->fileBytes(), saved);
    QCOMPARE(ui::Memospara(*second->form), Settings::SavedLines(ui::Memospara(*first->form)));
  }

  void savedFileHoldsTheChosenOptions() {
    auto w = openWindow(settingsBytes(builtInLines()));
    TForm1& f = *w->form;
    w->firstTick();
    ui::Checkfiske(f)->setChecked(true);
    ui::Checksommar(f)->setChecked(true);
    ui::ListBox3(f)->SetItemIndex(13);
    ui::listClick(ui::ListBox3(f));
    ui::moveOnMap(f, 198, 31);
    ui::clickOnMap(f);
    ui::buttonClick(ui::saveknapp(f));
    // 59°N is index 30, 18°E index 199; hundredths kept (written without leading
    // zero); summer time plus +1 gives 2 hours.
    QCOMPARE(w->fileBytes(), settingsBytes({"30", "199", "2", "13", "1", "1", "0", "0", "0", "0", "0", "0"}));
  }

  void failedSaveKeepsTheOldFile() {
    TFailingWriter writer;
    const QByteArray bytes = settingsBytes(builtInLines());
    auto w = openWindow(bytes, QDate(2000, 1, 21), &writer);
    ui::Checkfiske(*w->form)->setChecked(true);
    ui::buttonClick(ui::saveknapp(*w->form));
    QCOMPARE(writer.calls, 1);
    QCOMPARE(w->messages.Texts, QStringList{kSaveError});
    QCOMPARE(w->fileBytes(), bytes);
    QCOMPARE(ui::Memospara(*w->form).Line(5), std::string("1"));  // the lines are unchanged
  }

  void saveIntoAFolderThatIsGone() {
    auto w = openWindow(settingsBytes(builtInLines()));
    QVERIFY(w->dir.remove());
    ui::buttonClick(ui::saveknapp(*w->form));
    QCOMPARE(w->messages.Texts, QStringList{kSaveError});
  }

  // ---- Phase display and animation ---------------------------------------------------

  void phaseDisplayLabels() {
    // January 2000: new moon 6, first quarter 13, full moon 21, last quarter 28 (the
    // mean lunation of the phase model).
    auto w = openWindow(settingsBytes(withLine(builtInLines(), 5, "1")), QDate(2000, 1, 21));
    TForm1& f = *w->form;
    QCOMPARE(ui::newmoon(f)->text(), QStringLiteral("6"));
    QCOMPARE(ui::firstq(f)->text(), QStringLiteral("13"));
    QCOMPARE(ui::fullmoon(f)->text(), QStringLiteral("21"));
    QCOMPARE(ui::lastq(f)->text(), QStringLiteral("28"));
    QVERIFY(QRegularExpression(QStringLiteral("^\\d{1,3}%$")).match(ui::ManFasVarde(f)->text()).hasMatch());
    QVERIFY(QRegularExpression(QStringLiteral("^\\d{6} km$")).match(ui::mandistans(f)->text()).hasMatch());
    // Miles from the rounded kilometres.
    const long long km = ui::mandistans(f)->text().chopped(3).toLongLong();
    QCOMPARE(ui::mandistmiles(f)->text(), QStringLiteral("%1 miles").arg(std::llround(km * 0.621371)));
    QCOMPARE(ui::SelYear(f), 2000);
    QCOMPARE(ui::SelMonth(f), 1);
    QCOMPARE(ui::SelDay(f), 21);
    // The lists were brought to the calendar's date without their handlers.
    QCOMPARE(ui::ListBox1(f)->SelectedText(), QStringLiteral("2000"));
    QCOMPARE(ui::ListBox2(f)->SelectedText(), QStringLiteral("1"));
    // 21 January 2000 (9880, waning): slot 17, picture Image13.
    QCOMPARE(ui::TargetSlot(f), 17);
    // The fish days of January 2000 are marked.
    for (int d = 1; d <= 31; ++d) {
      const std::vector<int> fish = Phase::FishDaysOf(2000, 1);
      const bool expected = std::find(fish.begin(), fish.end(), d) != fish.end();
      QCOMPARE(ui::VelCalendar(f)->Model().IsMarked(d), expected);
    }
    QVERIFY(ui::VelCalendar(f)->Model().IsMarked(1));
    QVERIFY(!ui::VelCalendar(f)->Model().IsMarked(4));
  }

  void yearListSearchStopsAt2400() {
    auto w = openWindow(settingsBytes(builtInLines()), QDate(2450, 3, 1));
    QCOMPARE(ui::ListBox1(*w->form)->SelectedText(), QStringLiteral("2400"));
    QCOMPARE(ui::ListBox2(*w->form)->SelectedText(), QStringLiteral("3"));
  }

  void fishDaysClearedWhenUnticked() {
    auto w = openWindow(settingsBytes(withLine(builtInLines(), 5, "1")), QDate(2000, 1, 21));
    TForm1& f = *w->form;
    w->firstTick();
    QVERIFY(ui::VelCalendar(f)->Model().IsMarked(1));
    ui::Checkfiske(f)->setChecked(false);  // runs CheckfiskeClick, which refreshes
    QCOMPARE(ui::Memospara(f).Line(5), std::string("0"));
    for (int d = 1; d <= 31; ++d) QVERIFY(!ui::VelCalendar(f)->Model().IsMarked(d));
  }

  void checkfiskeBeforeTheFirstTickDoesNotRefresh() {
    auto w = openWindow(settingsBytes(builtInLines()));
    QSignalSpy displays(w->form.get(), &TForm1::phaseDisplayed);
    ui::Checkfiske(*w->form)->setChecked(true);
    QCOMPARE(displays.count(), 0);
    QCOMPARE(ui::Memospara(*w->form).Line(5), std::string("1"));
  }

  void firstAnimationWalksUpFromTheNewMoon() {
    auto w = openWindow(settingsBytes(builtInLines()), QDate(2000, 1, 21));
    TForm1& f = *w->form;
    QCOMPARE(ui::ShownSlot(f), 1);
    QCOMPARE(shownPictureNumber(f), 0);  // the display hid every picture
    QList<int> walk;
    while (ui::Timer1(f)->Enabled() && walk.size() < 40) {
      ui::tick(f, "Timer1");
      walk << ui::ShownSlot(f);
      QCOMPARE(shownPictureNumber(f), Phase::SlotPictureNumber(ui::ShownSlot(f)));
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
    ui::setSlots(f, 31, 1);
    ui::Timer1(f)->Start();
    int ticks = 0;
    while (ui::Timer1(f)->Enabled() && ticks < 40) {
      ui::tick(f, "Timer1");
      ++ticks;
      QCOMPARE(ui::ShownSlot(f), 31 - ticks);  // by slot number, never across the seam
    }
    QCOMPARE(ticks, 30);
    QCOMPARE(shownPictureNumber(f), 24);  // the dark new moon
    QVERIFY(w->tray.Calls.filter(QStringLiteral("HideMainWindow")).isEmpty());
  }

  void arrivedAnimationShowsThePictureAgain() {
    auto w = openWindow(settingsBytes(builtInLines()));
    TForm1& f = *w->form;
    w->finishAnimation();
    ui::calendarClick(f);  // hides all pictures, same target
    QCOMPARE(shownPictureNumber(f), 0);
    QCOMPARE(w->finishAnimation(), 1);
    QCOMPARE(shownPictureNumber(f), Phase::SlotPictureNumber(ui::TargetSlot(f)));
  }

  void trayIconOnlyAtTheFirstDisplay() {
    auto w = openWindow(settingsBytes(builtInLines()), QDate(2000, 1, 21));
    TForm1& f = *w->form;
    QCOMPARE(w->tray.Calls, QStringList{QStringLiteral("ShowPhaseIcon 13")});
    w->firstTick();
    ui::VelCalendar(f)->SetDay(14);  // another date while shown: the icon stays
    QCOMPARE(ui::TargetSlot(f), 9);
    QCOMPARE(w->tray.Calls, QStringList{QStringLiteral("ShowPhaseIcon 13")});
  }

  void startMinimizedHidesAtTheFirstTick() {
    auto w = openWindow(settingsBytes(withLine(builtInLines(), 10, "1")), QDate(2000, 1, 21));
    TForm1& f = *w->form;
    // No picture and no animation before the tick; the icon was set by the display.
    QCOMPARE(ui::StartHiddenPending(f), 1);
    QCOMPARE(shownPictureNumber(f), 0);
    QVERIFY(!ui::Timer1(f)->Enabled());
    QCOMPARE(w->tray.Calls, QStringList{QStringLiteral("ShowPhaseIcon 13")});
    QCOMPARE(ui::Memospara(f).Line(10), std::string("1"));

    w->firstTick();
    QCOMPARE(ui::StartHiddenPending(f), 0);
    QCOMPARE(ui::HiddenToTray(f), 1);
    QCOMPARE(ui::StartupDone(f), 1);
    QVERIFY(ui::Timer1(f)->Enabled());
    // Hidden, then the first CalendarChange's display sets the icon once more.
    QCOMPARE(w->tray.Calls, (QStringList{QStringLiteral("ShowPhaseIcon 13"), QStringLiteral("HideMainWindow"),
                                         QStringLiteral("ShowPhaseIcon 13")}));
    // The walk's end hides the window again.
    w->finishAnimation();
    QCOMPARE(w->tray.Calls.last(), QStringLiteral("HideMainWindow"));
    QCOMPARE(shownPictureNumber(f), 13);
    // While hidden, every display sets the icon.
    ui::VelCalendar(f)->SetDay(14);
    QCOMPARE(w->tray.Calls.last(), QStringLiteral("ShowPhaseIcon 7"));
  }

  void checkStartWritesLine10() {
    auto w = openWindow(settingsBytes(builtInLines()));
    ui::CheckStart(*w->form)->setChecked(true);
    QCOMPARE(ui::Memospara(*w->form).Line(10), std::string("1"));
    ui::CheckStart(*w->form)->setChecked(false);
    QCOMPARE(ui::Memospara(*w->form).Line(10), std::string("0"));
  }

  void programTrayStandInKeepsTheWindowReachable() {
    // Without a tray given, hiding minimises to the taskbar instead of unmapping.
    TWindowOptions o;
    o.ProgramTray = true;
    auto w = openWindow(std::nullopt, o);
    TForm1& f = *w->form;
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    ui::hideToTray(f);
    QCOMPARE(ui::HiddenToTray(f), 1);
    QVERIFY(!f.isHidden());
    QVERIFY(f.windowState().testFlag(Qt::WindowMinimized));
    // Back from the taskbar: shown again, so the next animation leaves it alone.
    f.showNormal();
    QCOMPARE(ui::HiddenToTray(f), 0);
    ui::setSlots(f, 1, 2);
    ui::Timer1(f)->Start();
    ui::tick(f, "Timer1");
    QVERIFY(!f.windowState().testFlag(Qt::WindowMinimized));
  }

  // ---- Map ----------------------------------------------------------------------------

  // The map and coordinate rules themselves are tested in location/tests
  // (tst_mappointer, tst_coordinatelists); here the window shows what they compute.

  void mapReadout_data() {
    QTest::addColumn<QPoint>("pixel");
    QTest::addColumn<QString>("readout");
    QTest::newRow("Stockholm") << QPoint(198, 31) << QString::fromUtf8("59°N  18°E");
    QTest::newRow("bottom right corner") << QPoint(359, 179) << QString::fromUtf8("89°S  179°E");
  }
  void mapReadout() {
    QFETCH(QPoint, pixel);
    QFETCH(QString, readout);
    auto w = openWindow(settingsBytes(builtInLines()));
    TForm1& f = *w->form;
    QVERIFY(ui::latlongmap(f)->isHidden());
    ui::moveOnMap(f, pixel.x(), pixel.y());
    QCOMPARE(ui::latlongmap(f)->text(), readout);
    QVERIFY(!ui::latlongmap(f)->isHidden());
    QCOMPARE(ui::PointerFromMap(f), 1);
    QCOMPARE(ui::PointerLat(f), 90 - pixel.y());
    QCOMPARE(ui::PointerLong(f), 180 - pixel.x());
    // The crosshair lines stand where the rule puts them.
    const Location::TCrosshair c = Location::CrosshairAt(pixel.x(), pixel.y());
    QCOMPARE(ui::vansterhoger1(f)->y(), c.vansterhoger1Top);
    QCOMPARE(ui::vansterhoger2(f)->y(), c.vansterhoger2Top);
    QCOMPARE(ui::uppner1(f)->x(), c.uppner1Left);
    QCOMPARE(ui::uppner2(f)->x(), c.uppner2Left);
    QVERIFY(!ui::uppner2(f)->isHidden());
    ui::tick(f, "Timer3");
    QVERIFY(ui::latlongmap(f)->isHidden());
    QVERIFY(ui::vansterhoger1(f)->isHidden());
    QVERIFY(!ui::Timer3(f)->Enabled());
  }

  void mapClickSelects_data() {
    QTest::addColumn<QPoint>("pixel");
    QTest::addColumn<int>("lat1");
    QTest::addColumn<int>("long1");
    QTest::addColumn<QString>("latText");
    QTest::addColumn<QString>("longText");
    QTest::newRow("Stockholm") << QPoint(198, 31) << 30 << 199 << "59°N" << "18°E";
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
    ui::ListLat2(f)->SetItemIndex(20);
    ui::moveOnMap(f, pixel.x(), pixel.y());
    ui::clickOnMap(f);
    QCOMPARE(ui::ListLat1(f)->ItemIndex(), lat1);
    QCOMPARE(ui::ListLong1(f)->ItemIndex(), long1);
    QCOMPARE(ui::ListLat1(f)->SelectedText(), QString::fromUtf8(latText.toUtf8()));
    QCOMPARE(ui::ListLong1(f)->SelectedText(), QString::fromUtf8(longText.toUtf8()));
    QCOMPARE(ui::ListLat2(f)->ItemIndex(), 20);  // the hundredths stay
    QCOMPARE(ui::Memospara(f).Line(0), std::to_string(lat1));
    QCOMPARE(ui::Memospara(f).Line(1), std::to_string(long1));
    QCOMPARE(ui::Memospara(f).Line(7), std::string("20"));
    // Lists, pointer, marker and calendar name one place.
    const Location::TPointer p = Location::SetPlaceFromLists(lat1, long1);
    QCOMPARE(ui::PointerLat(f), p.PointerLat);
    QCOMPARE(ui::PointerLong(f), p.PointerLong);
    QCOMPARE(ui::prick(f)->pos(), QPoint(178 - p.PointerLong, 88 - p.PointerLat));
    QVERIFY(!ui::prick(f)->isHidden());
    QCOMPARE(ui::VelCalendar(f)->Latitude(), Location::CalendarPlace({lat1, long1, 20, 0}).Latitude);
    QVERIFY(ui::latlongdec(f)->text().startsWith(latText + QStringLiteral(".20  ")));
    QVERIFY(!ui::uppgang(f)->text().isEmpty());
  }

  void mapClickHandsThePlaceToTheCalendar() {
    // A click at 59°N 18°E with the hundredths at "20" and "05".
    auto w = openWindow(settingsBytes(builtInLines()));
    TForm1& f = *w->form;
    ui::ListLat2(f)->SetItemIndex(20);
    ui::ListLong2(f)->SetItemIndex(5);
    ui::moveOnMap(f, 198, 31);
    ui::clickOnMap(f);
    QCOMPARE(ui::VelCalendar(f)->Latitude(), 59.201f);
    QCOMPARE(ui::VelCalendar(f)->Longitude(), -18.051f);
    QCOMPARE(ui::latlongdec(f)->text(), QString::fromUtf8("59°N.20  18°E.05"));
    QCOMPARE(ui::latlongdeg(f)->text(), QString::fromUtf8("59°N°12  18°E°3"));
    QCOMPARE(ui::Listlatdeg(f)->ItemIndex(), 12);
    QCOMPARE(ui::Listlongdeg(f)->ItemIndex(), 3);
  }

  void mapClickWithTheMouse() {
    auto w = openWindow(settingsBytes(builtInLines()));
    TForm1& f = *w->form;
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    w->firstTick();
    QTest::mouseMove(ui::map(f), QPoint(198, 31));  // no button held: tracking delivers it
    QTRY_COMPARE(ui::latlongmap(f)->text(), QString::fromUtf8("59°N  18°E"));
    QTest::mouseClick(ui::map(f), Qt::LeftButton, {}, QPoint(198, 31));
    QCOMPARE(ui::ListLat1(f)->SelectedText(), QString::fromUtf8("59°N"));
    QCOMPARE(ui::ListLong1(f)->SelectedText(), QString::fromUtf8("18°E"));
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
    ui::ListLat1(f)->SetItemIndex(lat1);
    ui::ListLat2(f)->SetItemIndex(lat2);
    ui::ListLong1(f)->SetItemIndex(long1);
    ui::ListLong2(f)->SetItemIndex(long2);
    ui::listClick(ui::ListLong2(f));
    QCOMPARE(ui::PointerFromMap(f), 0);
    QCOMPARE(ui::VelCalendar(f)->Latitude(), latitude);
    QCOMPARE(ui::VelCalendar(f)->Longitude(), longitude);
    QCOMPARE(ui::latlongdec(f)->text(), QString::fromUtf8(dec.toUtf8()));
    QCOMPARE(ui::latlongdeg(f)->text(), QString::fromUtf8(deg.toUtf8()));
  }

  void minuteListsSetHundredths_data() {
    QTest::addColumn<int>("minute");
    QTest::addColumn<int>("hundredths");
    QTest::newRow("50 minutes") << 50 << 84;  // 50 x 1.67 = 83.5, rounds to 84
  }
  void minuteListsSetHundredths() {
    QFETCH(int, minute);
    QFETCH(int, hundredths);
    auto w = openWindow(settingsBytes(withLine(builtInLines(), 11, "1")));
    TForm1& f = *w->form;
    QVERIFY(!ui::Listlatdeg(f)->isHidden());
    ui::Listlatdeg(f)->SetItemIndex(minute);
    ui::listClick(ui::Listlatdeg(f));
    QCOMPARE(ui::ListLat2(f)->ItemIndex(), hundredths);
    QCOMPARE(ui::Listlatdeg(f)->ItemIndex(), minute);  // 84 x 0.6 = 50.4 shows 50 again
    ui::Listlongdeg(f)->SetItemIndex(minute);
    ui::listClick(ui::Listlongdeg(f));
    QCOMPARE(ui::ListLong2(f)->ItemIndex(), hundredths);
    QCOMPARE(ui::Memospara(f).Line(8), std::to_string(hundredths));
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
    ui::RadioGroup1Item(f, index)->click();  // the user's choice runs the handler
    QCOMPARE(ui::Memospara(f).Line(11), std::to_string(index));
    QCOMPARE(ui::latlongdec(f)->palette().color(QPalette::WindowText), decimal);
    QCOMPARE(ui::Labeldec(f)->palette().color(QPalette::WindowText), decimal);
    QCOMPARE(ui::latlongdeg(f)->palette().color(QPalette::WindowText), degrees);
    QCOMPARE(ui::Labeldeg(f)->palette().color(QPalette::WindowText), degrees);
    QCOMPARE(ui::Listlongdeg(f)->isHidden(), index == 0);
  }

  void markerBlink() {
    auto w = openWindow(settingsBytes(builtInLines()));
    TForm1& f = *w->form;
    QVERIFY(!ui::prick(f)->isHidden());
    ui::tick(f, "Timer4");
    QVERIFY(ui::prick(f)->isHidden());
    QCOMPARE(ui::Timer4(f)->Interval(), 2000);
    ui::prickvanst(f)->move(10, 10);
    ui::tick(f, "Timer4");
    QVERIFY(!ui::prick(f)->isHidden());
    QCOMPARE(ui::Timer4(f)->Interval(), 1000);
    QCOMPARE(ui::prickvanst(f)->x(), ui::prick(f)->x() - 5);  // the dots start again
  }

  void dotsTravel() {
    auto w = openWindow(settingsBytes(builtInLines()));
    TForm1& f = *w->form;
    ui::moveOnMap(f, 198, 90);
    ui::clickOnMap(f);
    const int L = ui::prick(f)->x(), T = ui::prick(f)->y(), W = ui::prick(f)->width(), H = ui::prick(f)->height();
    // The first cycle starts from the click's start positions; look at later ones.
    for (int i = 0; i < 200; ++i) ui::tick(f, "Timerprickrorlig");
    QSet<int> left, right, up, down;
    for (int i = 0; i < 300; ++i) {
      ui::tick(f, "Timerprickrorlig");
      left << L - ui::prickvanst(f)->x();
      right << ui::prickhoger(f)->x() - (L + W);
      up << T - ui::prickupp(f)->y();
      down << ui::prickner(f)->y() - (T + H);
      QCOMPARE(ui::prickvanst(f)->y(), T + 1);
      QCOMPARE(ui::prickupp(f)->x(), L + 1);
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
    // The offset rule's own cases are in app/settings/tests (tst_settingsrules);
    // here the zone list's click reaches it and the calendar follows.
    QTest::newRow("UTC") << 12 << false << false << 0.0 << QByteArray("0");
    QTest::newRow("-3 with the half hour") << 9 << false << true << -2.5 << QByteArray("-2");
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
    ui::Checksommar(f)->setChecked(summer);
    ui::Check05(f)->setChecked(half);
    ui::ListBox3(f)->SetItemIndex(zone);
    QSignalSpy changes(&f, &TForm1::calendarChanged);
    ui::listClick(ui::ListBox3(f));
    QCOMPARE(ui::TimeOffset(f), offset);
    QCOMPARE(QByteArray::fromStdString(ui::Memospara(f).Line(2)), line2);
    QCOMPARE(ui::Memospara(f).Line(3), std::to_string(zone));
    QCOMPARE(ui::Memospara(f).Line(4), std::string(summer ? "1" : "0"));
    QCOMPARE(ui::Memospara(f).Line(6), std::string(half ? "0.5" : "0"));
    QCOMPARE(ui::spiedDates(changes), QList<QDate>{QDate(2000, 1, 21)});
  }

  void zoneChangeBeforeTheFirstTick() {
    auto w = openWindow(settingsBytes(builtInLines()));
    TForm1& f = *w->form;
    QSignalSpy changes(&f, &TForm1::calendarChanged);
    ui::ListBox3(f)->SetItemIndex(14);
    ui::listClick(ui::ListBox3(f));
    QCOMPARE(ui::TimeOffset(f), 2.0);
    QCOMPARE(changes.count(), 0);  // the first tick shows the times
  }

  // ---- Dates and the six times --------------------------------------------------------

  void monthChoiceFromThe31st_data() {
    QTest::addColumn<int>("month");
    QTest::addColumn<QList<QDate>>("changes");   // the calendar's date at each CalendarChange
    QTest::addColumn<QList<QDate>>("displays");  // the day of each phase display
    // From 31 January 2000. April: Day := 30 (the calendar still shows January, no
    // phase display), Month := 4 (both agree), then the handler's own run.
    QTest::newRow("April") << 4 << QList<QDate>{{2000, 1, 30}, {2000, 4, 30}, {2000, 4, 30}}
                           << QList<QDate>{{2000, 4, 30}, {2000, 4, 30}};
    QTest::newRow("November") << 11 << QList<QDate>{{2000, 1, 30}, {2000, 11, 30}, {2000, 11, 30}}
                              << QList<QDate>{{2000, 11, 30}, {2000, 11, 30}};
    // February gives the 28th, in the leap year 2000 too.
    QTest::newRow("February") << 2 << QList<QDate>{{2000, 1, 28}, {2000, 2, 28}, {2000, 2, 28}}
                              << QList<QDate>{{2000, 2, 28}, {2000, 2, 28}};
    QTest::newRow("May keeps the 31st") << 5 << QList<QDate>{{2000, 5, 31}, {2000, 5, 31}}
                                        << QList<QDate>{{2000, 5, 31}, {2000, 5, 31}};
  }
  void monthChoiceFromThe31st() {
    QFETCH(int, month);
    QFETCH(QList<QDate>, changes);
    QFETCH(QList<QDate>, displays);
    auto w = openWindow(settingsBytes(builtInLines()), QDate(2000, 1, 31));
    TForm1& f = *w->form;
    w->firstTick();
    QSignalSpy changeSpy(&f, &TForm1::calendarChanged);
    QSignalSpy displaySpy(&f, &TForm1::phaseDisplayed);
    ui::ListBox2(f)->SetItemIndex(month - 1);
    ui::listClick(ui::ListBox2(f));
    QCOMPARE(ui::spiedDates(changeSpy), changes);
    QCOMPARE(ui::spiedDates(displaySpy), displays);
    QCOMPARE(ui::SelMonth(f), month);
    QVERIFY(w->messages.Texts.isEmpty());
  }

  void clickOnTheSelectedYearRefreshesTheTimes() {
    auto w = openWindow(settingsBytes(builtInLines()), QDate(2000, 1, 21));
    TForm1& f = *w->form;
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    w->firstTick();
    ui::uppgang(f)->setText(QStringLiteral("stale"));
    QSignalSpy changes(&f, &TForm1::calendarChanged);
    QSignalSpy displays(&f, &TForm1::phaseDisplayed);
    const int row = ui::ListBox1(f)->ItemIndex();
    QCOMPARE(ui::ListBox1(f)->SelectedText(), QStringLiteral("2000"));
    QTest::mouseClick(ui::ListBox1(f)->viewport(), Qt::LeftButton, {},
                      ui::ListBox1(f)->visualItemRect(ui::ListBox1(f)->item(row)).center());
    // The calendar ignores the equal year; the handler's own run refreshes.
    QCOMPARE(ui::spiedDates(changes), QList<QDate>{QDate(2000, 1, 21)});
    QCOMPARE(ui::spiedDates(displays), QList<QDate>{QDate(2000, 1, 21)});
    QVERIFY(ui::uppgang(f)->text() != QStringLiteral("stale"));
  }

  void keyboardMonthChange() {
    auto w = openWindow(settingsBytes(builtInLines()), QDate(2000, 1, 21));
    TForm1& f = *w->form;
    w->firstTick();
    ui::ListBox2(f)->setFocus();
    QTest::keyClick(ui::ListBox2(f), Qt::Key_Down);
    QCOMPARE(ui::VelCalendar(f)->Month(), 2);
    QCOMPARE(ui::SelMonth(f), 2);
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
    QCOMPARE(ui::uppgang(f)->text() == QStringLiteral("-"), moonDash);
    QCOMPARE(ui::nedgang(f)->text() == QStringLiteral("-"), moonDash);
    QCOMPARE(ui::hogstupp(f)->text() == QStringLiteral("-"), moonDash);
    QCOMPARE(ui::soluppgang(f)->text() == QStringLiteral("-"), sunDash);
    QCOMPARE(ui::solnedgang(f)->text() == QStringLiteral("-"), sunDash);
    // The sun's transit keeps its time.
    QCOMPARE(ui::solhogstupp(f)->text(), clockText(ui::VelCalendar(f)->SunTransitTime()));
  }

  void noDashInStockholm() {
    auto w = openWindow(settingsBytes({"30", "199", "1", "13", "0", "0", "0", "20", "5", "0", "0", "0"}),
                        QDate(2000, 6, 21));
    w->firstTick();
    TForm1& f = *w->form;
    for (QLabel* l : {ui::uppgang(f), ui::hogstupp(f), ui::nedgang(f), ui::soluppgang(f), ui::solhogstupp(f),
                      ui::solnedgang(f)})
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
    const double ut = ui::VelCalendar(f)->MoonRiseTime();
    QCOMPARE(int(std::floor(ut)), int(DateCore::EncodeDate(2000, 6, 25)));
    QVERIFY(ut - std::floor(ut) > 23.0 / 24);
    ui::ListBox3(f)->SetItemIndex(14);
    ui::listClick(ui::ListBox3(f));
    const double local = ui::VelCalendar(f)->MoonRiseTime();
    QCOMPARE(int(std::floor(local)), int(DateCore::EncodeDate(2000, 6, 26)));
    QCOMPARE(ui::uppgang(f)->text(), clockText(local));
    QVERIFY(ui::uppgang(f)->text().startsWith(QStringLiteral("01:")));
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
    QCOMPARE(ui::TimeOffset(f), 14.0);
    QCOMPARE(ui::ListBox3(f)->ItemIndex(), 12);  // the list shows its own entry, as written
    const VelCal::TVelCalendar& c0 = *ui::VelCalendar(*w0->form);
    const VelCal::TVelCalendar& c14 = *ui::VelCalendar(f);
    const std::pair<QLabel*, std::pair<double, double>> times[] = {
        {ui::uppgang(f), {c0.MoonRiseTime(), c14.MoonRiseTime()}},
        {ui::hogstupp(f), {c0.MoonTransitTime(), c14.MoonTransitTime()}},
        {ui::nedgang(f), {c0.MoonSetTime(), c14.MoonSetTime()}},
        {ui::soluppgang(f), {c0.SunRiseTime(), c14.SunRiseTime()}},
        {ui::solhogstupp(f), {c0.SunTransitTime(), c14.SunTransitTime()}},
        {ui::solnedgang(f), {c0.SunSetTime(), c14.SunSetTime()}},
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
    ui::ListBox1(f)->SetItemIndex(50);
    ui::listClick(ui::ListBox1(f));
    ui::ListBox2(f)->SetItemIndex(2);
    ui::listClick(ui::ListBox2(f));
    QCOMPARE(ui::VelCalendar(f)->Year(), 1750);
    QCOMPARE(ui::VelCalendar(f)->Month(), 3);
    QCOMPARE(ui::SelYear(f), 1750);
    const double rise = ui::VelCalendar(f)->SunRiseTime();
    QVERIFY(rise < 0);
    QCOMPARE(ui::soluppgang(f)->text(), clockText(rise));
    QVERIFY(ui::soluppgang(f)->text().section(QLatin1Char(':'), 0, 0).toInt() < 12);  // morning, not evening
    QCOMPARE(ui::uppgang(f)->text(), clockText(ui::VelCalendar(f)->MoonRiseTime()));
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
    const QString text = ui::solhogstupp(*w->form)->text();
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
    QSignalSpy displays(&f, &TForm1::phaseDisplayed);
    // 14 January 2000 is a Friday: column 5 of the row after the 7th (Sunday start).
    int col = -1, row = -1;
    for (int r = 1; r < 7 && col < 0; ++r)
      for (int c = 0; c < 7; ++c)
        if (ui::VelCalendar(f)->CellCaption(c, r) == QStringLiteral("14")) {
          col = c;
          row = r;
          break;
        }
    QVERIFY(col >= 0);
    QTest::mouseClick(ui::VelCalendar(f), Qt::LeftButton, {}, ui::VelCalendar(f)->CellRect(col, row).center());
    QCOMPARE(ui::VelCalendar(f)->Day(), 14);
    QCOMPARE(ui::spiedDates(displays), (QList<QDate>{{2000, 1, 21}, {2000, 1, 14}}));
    QCOMPARE(ui::TargetSlot(f), 9);
  }
};

QTEST_MAIN(TstOrvana4Unit)
#include "tst_orvana4unit.moc"
