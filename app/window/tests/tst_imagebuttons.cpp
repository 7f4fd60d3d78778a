// The window's image buttons, the approximately-equal signs, the help panel and the
// link lines at the bottom, driven with the mouse (offscreen, real mouse events).
#include <QtTest>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <QFontDatabase>
#include <QLoggingCategory>

#include "DocumentationPath.h"
#include "HelpPanel.h"
#include "WindowTestSupport.h"

using namespace WindowTest;
using Orvana::TMouseImage;

namespace {


struct TShown {
  std::unique_ptr<TWindow> w;
  Orvana::TRecordingUrlOpener links;
};

/// A shown window after its first tick, with recorded links.
std::unique_ptr<TShown> shownWindow(const QList<QByteArray>& Lines = builtInLines()) {
  auto s = std::make_unique<TShown>();
  TWindowOptions o;
  o.Links = &s->links;
  s->w = openWindow(settingsBytes(Lines), o);
  s->w->form->show();
  if (!QTest::qWaitForWindowExposed(s->w->form.get())) return nullptr;
  s->w->firstTick();
  return s;
}

QPoint middle(const QWidget* W) { return W->rect().center(); }

/// A move of the mouse over W without a button held (mouse tracking delivers it).
void hover(QWidget* W, QPoint At) {
  QMouseEvent e(QEvent::MouseMove, At, W->mapToGlobal(At), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(W, &e);
}

TMouseImage* hitArea(TForm1& F, const QString& Name) { return F.findChild<TMouseImage*>(Name); }

}  // namespace

class TstImageButtons : public QObject {
  Q_OBJECT

private slots:
  void initTestCase() {
    Orvana::ApplyApplicationLook();
    QLoggingCategory::setFilterRules(QStringLiteral("orvana.settings.warning=false"));
  }

  void buttonsHitAreaCoversItsPictures_data() {
    QTest::addColumn<QString>("normal");
    QTest::addColumn<QString>("highlight");
    QTest::addColumn<QString>("area");
    QTest::newRow("EXIT") << "exitimg" << "exitimg2" << "exitknapp";
    QTest::newRow("SAVE SETTINGS") << "saveimg" << "saveimg2" << "saveknapp";
    QTest::newRow("CHANGE START OF WEEK") << "changeimg" << "changeimg2" << "changeknapp";
    QTest::newRow("HELP") << "Helpimg" << "helpimg2" << "helpknapp";
    QTest::newRow("FIND PLACE") << "findimg"
                                << "findimg2"
                                << "findknapp";
    QTest::newRow("ALMANAC") << "almanacimg"
                             << "almanacimg2"
                             << "almanacknapp";
  }
  void buttonsHitAreaCoversItsPictures() {
    // The highlight lights exactly the normal picture, and the mouse reaches the
    // button on every pixel of it (and a little before).
    QFETCH(QString, normal);
    QFETCH(QString, highlight);
    QFETCH(QString, area);
    auto s = shownWindow();
    QVERIFY(s);
    TForm1& f = *s->w->form;
    const QRect picture = ui::child<QLabel>(f, normal)->geometry();
    QCOMPARE(ui::child<QLabel>(f, highlight)->geometry(), picture);
    const QRect hit = ui::child<Orvana::TMouseImage>(f, area)->geometry();
    QVERIFY(hit.contains(picture));
    QVERIFY(hit != picture);
    QCOMPARE(f.childAt(picture.topLeft()), ui::child<QWidget>(f, area));
    QCOMPARE(f.childAt(picture.bottomRight()), ui::child<QWidget>(f, area));
  }

  void signsStandBeforeTheirValues_data() {
    QTest::addColumn<QString>("sign");
    QTest::addColumn<QString>("value");
    QTest::newRow("percentage") << "Imagestrack2" << "ManFasVarde";
    QTest::newRow("kilometres") << "Imagedstrack" << "mandistans";
    QTest::newRow("miles") << "Image30" << "mandistmiles";
  }
  void signsStandBeforeTheirValues() {
    // Each approximately-equal sign ends left of its value and sits within the
    // value's line.
    QFETCH(QString, sign);
    QFETCH(QString, value);
    auto s = shownWindow();
    QVERIFY(s);
    TForm1& f = *s->w->form;
    const QRect g = ui::child<QWidget>(f, sign)->geometry();
    const QRect v = ui::child<QLabel>(f, value)->geometry();
    QVERIFY(g.right() < v.left());
    QVERIFY(g.top() >= v.top() && g.bottom() <= v.bottom());
  }

  void stackingAndStart() {
    auto s = shownWindow();
    QVERIFY(s);
    TForm1& f = *s->w->form;
    // Drawn bottom to top: normal, highlight, hit area; only the hit area takes the mouse.
    const QObjectList& children = f.children();
    QVERIFY(children.indexOf(ui::exitimg(f)) < children.indexOf(ui::exitimg2(f)));
    QVERIFY(children.indexOf(ui::exitimg2(f)) < children.indexOf(ui::exitknapp(f)));
    QCOMPARE(f.childAt(740, 23), ui::exitknapp(f));
    QCOMPARE(f.childAt(704, 284), ui::Imagestrack2(f));
    // At rest: normal pictures shown, highlights hidden, the help panel hidden.
    for (QLabel* normal : {ui::exitimg(f), ui::saveimg(f), ui::changeimg(f), ui::Helpimg(f)})
      QVERIFY(!normal->isHidden());
    for (QLabel* light : {ui::exitimg2(f), ui::saveimg2(f), ui::changeimg2(f), ui::helpimg2(f)})
      QVERIFY(light->isHidden());
    QVERIFY(ui::PanelHelp(f)->isHidden());
    QVERIFY(ui::Timer5(f)->Enabled());
    QCOMPARE(ui::Timer5(f)->Interval(), 300);
  }

  void hoverLightsUntilTimer5() {
    auto s = shownWindow();
    QVERIFY(s);
    TForm1& f = *s->w->form;
    hover(ui::saveknapp(f), QPoint(10, 10));
    QVERIFY(!ui::saveimg2(f)->isHidden());
    ui::tick(f, "Timer5");
    QVERIFY(ui::saveimg2(f)->isHidden());
    // Held down, the normal picture is gone and a move lights nothing.
    QTest::mousePress(ui::saveknapp(f), Qt::LeftButton, {}, QPoint(10, 10));
    QVERIFY(ui::saveimg(f)->isHidden());
    hover(ui::saveknapp(f), QPoint(12, 10));
    QVERIFY(ui::saveimg2(f)->isHidden());
    QTest::mouseRelease(ui::saveknapp(f), Qt::LeftButton, {}, QPoint(200, 200));  // outside: no save
    QVERIFY(!ui::saveimg(f)->isHidden());
    QVERIFY(s->w->messages.Texts.isEmpty());
  }

  void almanacLightsAndOpensOnlyOnRelease() {
    // ALMANAC lit by a move until Timer5; a press hides its picture, a release
    // outside opens nothing; a click opens the Almanac.
    auto s = shownWindow();
    QVERIFY(s);
    TForm1& f = *s->w->form;
    auto* area = hitArea(f, QStringLiteral("almanacknapp"));
    auto* normal = ui::child<QLabel>(f, QStringLiteral("almanacimg"));
    auto* light = ui::child<QLabel>(f, QStringLiteral("almanacimg2"));
    auto almanac = [&f] { return f.findChild<QWidget*>(QStringLiteral("Almanac")); };
    QVERIFY(light->isHidden());
    hover(area, QPoint(10, 8));
    QVERIFY(!light->isHidden());
    ui::tick(f, "Timer5");
    QVERIFY(light->isHidden());
    QTest::mousePress(area, Qt::LeftButton, {}, QPoint(10, 8));
    QVERIFY(normal->isHidden());
    QTest::mouseRelease(area, Qt::LeftButton, {}, QPoint(200, 200));
    QVERIFY(!normal->isHidden());
    QVERIFY(!almanac());
    QTest::mouseClick(area, Qt::LeftButton, {}, middle(area));
    QVERIFY(almanac() && almanac()->isVisible());
    QVERIFY(!normal->isHidden());
  }

  void almanacChangesOnlyItsOwnPlace() {
    // The window with ALMANAC paints exactly as the window without it (its three
    // controls taken away) outside the button's picture; inside, the bar shows.
    QImage with, without;
    QRect picture;
    for (bool keep : {true, false}) {
      auto s = shownWindow();
      QVERIFY(s);
      TForm1& f = *s->w->form;
      s->w->finishAnimation();
      picture = ui::child<QLabel>(f, QStringLiteral("almanacimg"))->geometry();
      if (!keep)
        for (const char* name : {"almanacimg", "almanacimg2", "almanacknapp"})
          delete ui::child<QWidget>(f, QString::fromLatin1(name));
      (keep ? with : without) = f.grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
    QCOMPARE(with.size(), QSize(799, 479));
    QCOMPARE(with.size(), without.size());
    QRect changed;
    for (int y = 0; y < with.height(); ++y)
      for (int x = 0; x < with.width(); ++x)
        if (with.pixel(x, y) != without.pixel(x, y)) changed |= QRect(x, y, 1, 1);
    QVERIFY2(picture.contains(changed), qPrintable(QStringLiteral("changed %1,%2 %3x%4")
                                                       .arg(changed.x())
                                                       .arg(changed.y())
                                                       .arg(changed.width())
                                                       .arg(changed.height())));
    QVERIFY(changed.width() * changed.height() > picture.width() * picture.height() * 9 / 10);
  }

  void buttonTextsStayOnTheirBars_data() {
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QString>("language");  // empty: the texts as written
    for (const char* language : kLanguages)
      for (const char* picture :
           {"exitimg", "exitimg2", "saveimg", "saveimg2", "changeimg", "changeimg2", "Helpimg",
            "helpimg2", "findimg", "findimg2", "almanacimg", "almanacimg2"})
        QTest::addRow("%s, %s", picture, *language ? language : "en")
            << QString::fromLatin1(picture) << QString::fromLatin1(language);
  }
  void buttonTextsStayOnTheirBars() {
    // In each language the button's white letters lie on its bar, clear of the
    // rounded ends (a long translation is narrowed, never cut). The pictures draw
    // their text in DejaVu Sans Bold whatever the window's font.
    QFETCH(QString, picture);
    QFETCH(QString, language);
    const TLanguage speaking(language);
    QVERIFY(speaking.Installed);
    auto s = shownWindow();
    QVERIFY(s);
    const QLabel* l = ui::child<QLabel>(*s->w->form, picture);
    const QImage p = l->pixmap().toImage();
    const qreal ratio = l->pixmap().devicePixelRatio();
    QCOMPARE(p.size(), l->size() * ratio);
    int left = p.width(), right = -1;
    for (int y = int(3 * ratio); y < p.height() - int(3 * ratio); ++y)
      for (int x = 0; x < p.width(); ++x)
        if (qGray(p.pixel(x, y)) > 200 && qAlpha(p.pixel(x, y)) > 200) {
          left = std::min(left, x);
          right = std::max(right, x);
        }
    QVERIFY2(right >= 0, "no letters");
    QVERIFY2(left >= 3 * ratio && right <= p.width() - 4 * ratio,
             qPrintable(QStringLiteral("%1..%2 of %3").arg(left).arg(right).arg(p.width())));
  }

  void changeStartOfWeekTwice_data() {
    QTest::addColumn<QByteArray>("line9");
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("firstDay");      // StartOfWeek after the first click
    QTest::addColumn<QByteArray>("firstLine");
    // From Sunday (line 9 "0") the first click gives Monday and "1"; from Monday the
    // other way round. The signs carry the button's click.
    QTest::newRow("button, from Sunday") << QByteArray("0") << "changeknapp" << int(VelCal::dowMonday)
                                         << QByteArray("1");
    QTest::newRow("button, from Monday") << QByteArray("1") << "changeknapp" << int(VelCal::dowSunday)
                                         << QByteArray("0");
    QTest::newRow("sign before the percentage") << QByteArray("1") << "Imagestrack2" << int(VelCal::dowSunday)
                                                << QByteArray("0");
    QTest::newRow("sign before the kilometres") << QByteArray("0") << "Imagedstrack" << int(VelCal::dowMonday)
                                                << QByteArray("1");
    QTest::newRow("sign before the miles") << QByteArray("1") << "Image30" << int(VelCal::dowSunday)
                                           << QByteArray("0");
  }
  void changeStartOfWeekTwice() {
    QFETCH(QByteArray, line9);
    QFETCH(QString, control);
    QFETCH(int, firstDay);
    QFETCH(QByteArray, firstLine);
    auto s = shownWindow(withLine(builtInLines(), 9, line9));
    QVERIFY(s);
    TForm1& f = *s->w->form;
    TMouseImage* area = hitArea(f, control);
    QVERIFY(area);
    const auto startDay = ui::VelCalendar(f)->StartOfWeek();
    const std::string startHeader = ui::VelCalendar(f)->Model().CellCaption(0, 0);
    const int startOffset = ui::VelCalendar(f)->Model().FirstCellOffset();

    QTest::mouseClick(area, Qt::LeftButton, {}, middle(area));
    QCOMPARE(int(ui::VelCalendar(f)->StartOfWeek()), firstDay);
    QCOMPARE(QByteArray::fromStdString(ui::Memospara(f).Line(9)), firstLine);
    QVERIFY(ui::VelCalendar(f)->Model().CellCaption(0, 0) != startHeader);

    QTest::mouseClick(area, Qt::LeftButton, {}, middle(area));
    QCOMPARE(ui::VelCalendar(f)->StartOfWeek(), startDay);
    QCOMPARE(QByteArray::fromStdString(ui::Memospara(f).Line(9)), line9);
    QCOMPARE(ui::VelCalendar(f)->Model().CellCaption(0, 0), startHeader);
    QCOMPARE(ui::VelCalendar(f)->Model().FirstCellOffset(), startOffset);
    // The setting is written only by SAVE SETTINGS.
    QCOMPARE(s->w->fileBytes(), settingsBytes(withLine(builtInLines(), 9, line9)));
  }

  void signPressHidesTheButtonPicture_data() {
    QTest::addColumn<QString>("sign");
    QTest::newRow("Imagestrack2") << "Imagestrack2";
    QTest::newRow("Imagedstrack") << "Imagedstrack";
    QTest::newRow("Image30") << "Image30";
  }
  void signPressHidesTheButtonPicture() {
    QFETCH(QString, sign);
    auto s = shownWindow();
    QVERIFY(s);
    TForm1& f = *s->w->form;
    TMouseImage* area = hitArea(f, sign);
    QVERIFY(area);
    // A move over a sign does not light the button (it has no move handler).
    hover(area, QPoint(3, 3));
    QVERIFY(ui::changeimg2(f)->isHidden());
    QTest::mousePress(area, Qt::LeftButton, {}, QPoint(3, 3));
    QVERIFY(ui::changeimg(f)->isHidden());
    QTest::mouseRelease(area, Qt::LeftButton, {}, QPoint(3, 3));
    QVERIFY(!ui::changeimg(f)->isHidden());
  }

  void exitPressedAndReleasedOutside_data() {
    QTest::addColumn<QPoint>("release");
    // In the hit area's pixels; it is 105 x 20.
    QTest::newRow("below") << QPoint(50, 40);
    QTest::newRow("left of it") << QPoint(-3, 10);
    QTest::newRow("just past the right edge") << QPoint(105, 10);
  }
  void exitPressedAndReleasedOutside() {
    QFETCH(QPoint, release);
    auto s = shownWindow();
    QVERIFY(s);
    TForm1& f = *s->w->form;
    QTest::mousePress(ui::exitknapp(f), Qt::LeftButton, {}, middle(ui::exitknapp(f)));
    QVERIFY(ui::exitimg(f)->isHidden());
    QTest::mouseMove(ui::exitknapp(f), release);
    QTest::mouseRelease(ui::exitknapp(f), Qt::LeftButton, {}, release);
    QVERIFY(!ui::exitimg(f)->isHidden());
    QVERIFY(f.isVisible());
  }

  void exitRightButton() {
    auto s = shownWindow();
    QVERIFY(s);
    TForm1& f = *s->w->form;
    // Any button takes the picture away; only the left one clicks.
    QTest::mousePress(ui::exitknapp(f), Qt::RightButton, {}, middle(ui::exitknapp(f)));
    QVERIFY(ui::exitimg(f)->isHidden());
    QTest::mouseRelease(ui::exitknapp(f), Qt::RightButton, {}, middle(ui::exitknapp(f)));
    QVERIFY(!ui::exitimg(f)->isHidden());
    QVERIFY(f.isVisible());
    QTest::mouseClick(ui::exitknapp(f), Qt::MiddleButton, {}, middle(ui::exitknapp(f)));
    QVERIFY(f.isVisible());
  }

  void exitClickCloses() {
    auto s = shownWindow();
    QVERIFY(s);
    TForm1& f = *s->w->form;
    const QByteArray before = s->w->fileBytes();
    ui::buttonClick(ui::changeknapp(f));  // changed, not saved
    QTest::mouseClick(ui::exitknapp(f), Qt::LeftButton, {}, middle(ui::exitknapp(f)));
    QVERIFY(!f.isVisible());
    QCOMPARE(s->w->fileBytes(), before);
  }

  void saveClickSaves() {
    auto s = shownWindow();
    QVERIFY(s);
    TForm1& f = *s->w->form;
    ui::buttonClick(ui::changeknapp(f));
    QTest::mouseClick(ui::saveknapp(f), Qt::LeftButton, {}, middle(ui::saveknapp(f)));
    QCOMPARE(s->w->messages.Texts, QStringList{QStringLiteral("Settings saved")});
    // The last three lines as saved: the new week start (Monday), not minimized,
    // decimal degrees.
    QVERIFY(s->w->fileBytes().endsWith("\r\n1\r\n0\r\n0\r\n"));
  }

  void helpTwice() {
    auto s = shownWindow();
    QVERIFY(s);
    TForm1& f = *s->w->form;
    ui::VelCalendar(f)->SetDay(14);  // a walk from slot 17 towards slot 9
    QVERIFY(ui::Timer1(f)->Enabled());
    QTest::mouseClick(ui::helpknapp(f), Qt::LeftButton, {}, middle(ui::helpknapp(f)));
    QVERIFY(!ui::PanelHelp(f)->isHidden());
    // Over the moon pictures: the panel's middle is the help panel's.
    QCOMPARE(ui::Panel1(f)->childAt(150, 150), ui::PanelHelp(f));
    // The walk goes on behind the panel.
    s->w->finishAnimation();
    QCOMPARE(shownPictureNumber(f), 7);
    // The panel's text does not react to a click.
    QWidget* line = ui::PanelHelp(f)->findChild<QWidget*>(QStringLiteral("PanelHelpLine3"));
    QVERIFY(line);
    QTest::mouseClick(ui::PanelHelp(f), Qt::LeftButton, {}, line->geometry().center());
    QVERIFY(!ui::PanelHelp(f)->isHidden());
    QVERIFY(f.isVisible());
    QTest::mouseClick(ui::helpknapp(f), Qt::LeftButton, {}, middle(ui::helpknapp(f)));
    QVERIFY(ui::PanelHelp(f)->isHidden());
  }

  void helpLines_data() {
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("top");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("underlined");
    QTest::addColumn<bool>("indented");
    // The help text exactly, blanks and quotes included.
    auto row = [](int n, int top, const char* text, bool bold, bool under, bool indent) {
      QTest::addRow("%d at %d", n, top) << n << top << QString::fromUtf8(text) << bold << under << indent;
    };
    row(1, 8, "Help", true, false, false);
    row(2, 32, "How to get correct Moon and Sun data about your location:", false, true, false);
    row(3, 56, "1. Choose Time Zone (hint from the numbers under the map)", false, false, false);
    row(4, 72, "Examples: New York:-4, Great Britain:0 Moscow:+3, Japan:+9", false, false, false);
    row(5, 88, "2. Mark +0.5 h (+30 min) if you are in for example:", false, false, false);
    row(6, 104, "Middle Australia, India, Burma, Afghanistan or Venezuela", false, false, true);
    row(7, 120, "3. Mark Summer Time (added 1 h) if daylight saving time", false, false, false);
    row(8, 136, "4. Click on map where you are located", false, false, false);
    row(9, 152, "5. Look in map book or search the Internet and refine", false, false, false);
    row(10, 168, "latitude and longitude to the left of the  map", false, false, true);
    row(11, 184, "6. Click on \"Save settings\"", false, false, false);
    row(12, 216, "Button \"Change start of week\":", false, true, false);
    row(13, 232, " A week starts with Sunday or Monday in different countries", false, false, false);
    row(14, 264, "Mark \"Show Good Fish Days\":", false, true, false);
    row(15, 280, "Shows a Fish Calendar (good fish days are marked green)", false, false, false);
    // The window's two options, in the gaps after step 6 and after the week's line.
    row(16, 200, "Or tick \"System time zone\" instead of steps 1 to 3", false, false, false);
    row(17, 248, "Tick \"Precise times\" for the exact times of the local day", false, false, false);
    // The place search, after the fish days.
    row(18, 295, "Or FIND PLACE (Ctrl+F): type a city's name, press Enter", false, false, false);
  }
  void helpLines() {
    QFETCH(int, number);
    QFETCH(int, top);
    QFETCH(QString, text);
    QFETCH(bool, bold);
    QFETCH(bool, underlined);
    QFETCH(bool, indented);
    auto s = shownWindow();
    QVERIFY(s);
    TForm1& f = *s->w->form;
    // The fifteen lines, the two on the window's options and the place search's.
    QCOMPARE(ui::PanelHelp(f)->findChildren<QLabel*>().size(), 18);
    auto* l = ui::PanelHelp(f)->findChild<QLabel*>(QStringLiteral("PanelHelpLine%1").arg(number));
    QVERIFY(l);
    QCOMPARE(l->text(), text);
    QCOMPARE(l->y(), top);
    QCOMPARE(l->x(), indented ? Orvana::kHelpIndentedLeft : Orvana::kHelpLeft);
    QCOMPARE(l->font().bold(), bold);
    QCOMPARE(l->font().underline(), underlined);
    QCOMPARE(l->font().pointSize(), number == 1 ? 10 : 8);
    // White on the black panel.
    QCOMPARE(l->palette().color(QPalette::WindowText), QColor(Qt::white));
    QCOMPARE(ui::PanelHelp(f)->palette().color(QPalette::Window), QColor(Qt::black));
  }

  void textsFit_data() {
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("language");  // empty: the texts as written
    for (const char* language : kLanguages)
      for (const char* family : {"Liberation Sans", "DejaVu Sans"})
        QTest::addRow("%s, %s", family, *language ? language : "en")
            << QString::fromLatin1(family) << QString::fromLatin1(language);
  }
  void textsFit() {
    QFETCH(QString, family);
    QFETCH(QString, language);
    if (!QFontDatabase::families().contains(family)) QSKIP("font not installed");
    const TLanguage speaking(language);
    QVERIFY(speaking.Installed);
    Orvana::ApplyApplicationLook(family);
    auto s = shownWindow();
    Orvana::ApplyApplicationLook();
    QVERIFY(s);
    TForm1& f = *s->w->form;
    auto textRight = [](const QLabel* L) {
      return L->x() + QFontMetrics(L->font()).horizontalAdvance(L->text());
    };
    auto textLeft = [](const QLabel* L) {
      return L->alignment() & Qt::AlignRight
                 ? L->x() + L->width() - QFontMetrics(L->font()).horizontalAdvance(L->text())
                 : L->x();
    };
    // Each fixed text ends before the link after it; the last link inside the window.
    QVERIFY2(textRight(ui::LabelHomePage(f)) < ui::UrlLabel1(f)->x(), qPrintable(family));
    QVERIFY(textRight(ui::UrlLabel1(f)) < textLeft(ui::LabelMail(f)));
    QVERIFY(textLeft(ui::LabelMail(f)) +
                QFontMetrics(ui::LabelMail(f)->font()).horizontalAdvance(ui::LabelMail(f)->text()) <
            ui::UrlLabel3(f)->x());
    QVERIFY(textRight(ui::UrlLabel3(f)) < ui::LabelCredit(f)->x());
    QVERIFY(textRight(ui::LabelCredit(f)) < ui::UrlLabel2(f)->x());
    QVERIFY(textRight(ui::UrlLabel2(f)) <= 799);
    QVERIFY(textRight(ui::LabelAbout(f)) < ui::LabelCredit(f)->x());
    // The help lines stay inside the panel.
    for (const QLabel* l : ui::PanelHelp(f)->findChildren<QLabel*>())
      QVERIFY2(textRight(l) <= ui::PanelHelp(f)->width(), qPrintable(l->text()));
  }

  void bottomLines() {
    auto s = shownWindow();
    QVERIFY(s);
    TForm1& f = *s->w->form;
    QCOMPARE(ui::LabelAbout(f)->text(), QStringLiteral("Orvana 3.4"));
    QVERIFY(ui::LabelAbout(f)->font().bold());
    QVERIFY(ui::LabelCredit(f)->text().startsWith(QStringLiteral("Credit")));
  }

  void linksOpenTheirTargets_data() {
    QTest::addColumn<QString>("label");
    QTest::addColumn<QUrl>("target");
    // The home page is checked by what it opens (linkToTheReadme).
    QTest::newRow("mail, no address") << "UrlLabel3" << QUrl(QStringLiteral("mailto:"));
    QTest::newRow("picture credit") << "UrlLabel2" << QUrl(QStringLiteral("https://www.naturalearthdata.com/"));
  }
  void linksOpenTheirTargets() {
    QFETCH(QString, label);
    QFETCH(QUrl, target);
    auto s = shownWindow();
    QVERIFY(s);
    auto* l = s->w->form->findChild<Orvana::TUrlLabel*>(label);
    QVERIFY(l);
    QTest::mouseClick(l, Qt::LeftButton, {}, QPoint(2, 2));
    QCOMPARE(s->links.Opened, QList<QUrl>{target});
  }

  void linkToTheReadme() {
    // The home-page link opens a local file with the program's README in it: the
    // source tree's, or an installed copy of the same text.
    auto s = shownWindow();
    QVERIFY(s);
    QTest::mouseClick(ui::UrlLabel1(*s->w->form), Qt::LeftButton, {}, QPoint(2, 2));
    QCOMPARE(s->links.Opened.size(), 1);
    const QUrl opened = s->links.Opened.first();
    QVERIFY(opened.isLocalFile());
    QCOMPARE(QFileInfo(opened.toLocalFile()).fileName(), QStringLiteral("README.md"));
    QFile shown(opened.toLocalFile());
    QFile source(QStringLiteral(ORVANA_TEST_SOURCE_DIR "/README.md"));
    QVERIFY(shown.open(QIODevice::ReadOnly));
    QVERIFY(source.open(QIODevice::ReadOnly));
    QCOMPARE(shown.readAll(), source.readAll());
  }

  void homePageIsTheReadme() {
    // From the build: the source tree's README (no installation in the test's prefix).
    const QUrl built = Orvana::HomePageUrl();
    QVERIFY(built.isLocalFile());
    QCOMPARE(built.toLocalFile(), Orvana::FirstUsableReadme(Orvana::BuiltInReadmePlaces()));
    QVERIFY(QFileInfo(built.toLocalFile()).isFile());
  }

  void homePageIgnoresTheProgramsFolder() {
    // A README planted where a path from the program's own folder would look
    // (bin/../share/doc/orvana) is never the link's target.
    const QString planted =
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../share/doc/orvana/README.md"));
    const QString share = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../share"));
    if (QFileInfo::exists(share)) QSKIP("the test program's folder has a share/ beside it already");
    QVERIFY(QDir().mkpath(QFileInfo(planted).path()));
    {
      QFile f(planted);
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write("planted\n");
    }
    auto s = shownWindow();
    const QUrl target = s ? s->w->form->findChild<Orvana::TUrlLabel*>(QStringLiteral("UrlLabel1"))->Target() : QUrl();
    QDir(share).removeRecursively();
    QVERIFY(s);
    QVERIFY(target != QUrl::fromLocalFile(QFileInfo(planted).absoluteFilePath()));
    QCOMPARE(target, Orvana::HomePageUrl());
  }

  // Only a regular file of root's or the user's is a README to open.
  void usableReadme_data() {
    QTest::addColumn<QString>("first");  // what lies at the first place
    QTest::addColumn<bool>("chosen");    // false: the second place, a plain file, is taken
    QTest::newRow("a regular file") << "file" << true;
    QTest::newRow("a link to a regular file") << "link" << true;
    QTest::newRow("nothing") << "missing" << false;
    QTest::newRow("a folder") << "folder" << false;
    QTest::newRow("a named pipe") << "fifo" << false;
    QTest::newRow("a device") << "device" << false;
    QTest::newRow("another user's file") << "other's" << false;
  }
  void usableReadme() {
    QFETCH(QString, first);
    QFETCH(bool, chosen);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString a = dir.filePath(QStringLiteral("a/README.md"));
    const QString b = dir.filePath(QStringLiteral("b/README.md"));
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("a")) && QDir(dir.path()).mkpath(QStringLiteral("b")));
    const auto touch = [](const QString& p) {
      QFile f(p);
      return f.open(QIODevice::WriteOnly);
    };
    QVERIFY(touch(b));
    const QByteArray an = QFile::encodeName(a);
    if (first == QStringLiteral("file") || first == QStringLiteral("other's")) QVERIFY(touch(a));
    if (first == QStringLiteral("link")) QVERIFY(touch(a + QStringLiteral(".real")) && QFile::link(a + QStringLiteral(".real"), a));
    if (first == QStringLiteral("folder")) QVERIFY(QDir().mkpath(a));
    if (first == QStringLiteral("fifo")) QCOMPARE(::mkfifo(an.constData(), 0600), 0);
    if (first == QStringLiteral("device") && ::mknod(an.constData(), S_IFCHR | 0600, makedev(1, 3)) != 0)
      QSKIP("making a device node needs root");
    if (first == QStringLiteral("other's") && ::chown(an.constData(), 12345, 12345) != 0)
      QSKIP("giving a file to another user needs root");
    QCOMPARE(Orvana::FirstUsableReadme({a, b}), chosen ? a : b);
    QCOMPARE(Orvana::IsUsableDocument(a), chosen);
  }
};

QTEST_MAIN(TstImageButtons)
#include "tst_imagebuttons.moc"
