// FIND PLACE in the window, driven through its controls: Ctrl+F, typing, the arrow
// keys, Enter, a click, Escape; what a chosen city moves (the lists, the marker, the
// zone label, settings lines 13 to 15); SAVE and a new start keep the zone; the
// nearest city after a map click; the tray's "Places"; a machine without the data.
// Expected cities: the GeoNames records of Debian 12's libgeonames0.
#include <QtTest>

#include <QLineEdit>
#include <QListWidget>

#include "PlaceLines.h"
#include "PlaceService.h"
#include "SettingsRules.h"
#include "WindowTestSupport.h"

using namespace WindowTest;

namespace {

std::unique_ptr<TWindow> activeWindow(const std::optional<QByteArray>& Bytes,
                                      const TWindowOptions& Options = {}) {
  auto w = openWindow(Bytes, Options);
  w->form->show();
  w->form->activateWindow();
  if (!QTest::qWaitForWindowActive(w->form.get())) return nullptr;
  w->firstTick();
  return w;
}

QFrame* searchBox(const TForm1& F) { return ui::child<QFrame>(F, QStringLiteral("PlaceSearch")); }
QLineEdit* searchEdit(const TForm1& F) {
  return ui::child<QLineEdit>(F, QStringLiteral("PlaceSearchEdit"));
}
QListWidget* searchList(const TForm1& F) {
  return ui::child<QListWidget>(F, QStringLiteral("PlaceSearchList"));
}

/// Ctrl+F, then the query typed key by key.
void findPlace(TForm1& F, const QString& Query) {
  QTest::keyClick(&F, Qt::Key_F, Qt::ControlModifier);
  QVERIFY(!searchBox(F)->isHidden());
  QCOMPARE(QApplication::focusWidget(), searchEdit(F));
  QTest::keyClicks(searchEdit(F), Query);
}

QString listText(const TForm1& F, const char* Name) {
  return ui::child<Orvana::TFormListBox>(F, QString::fromLatin1(Name))->currentItem()->text();
}

QString line(const TForm1& F, int N) { return QString::fromStdString(ui::Memospara(F).Line(N)); }

}  // namespace

class TstWindowPlaces : public QObject {
  Q_OBJECT
private slots:
  void initTestCase() { Orvana::ApplyApplicationLook(); }

  void ctrlFSydneyEnter() {
    // The index is built by the first search, not on the start path.
    orvana::places::PlaceService own{orvana::places::SourceOptions{}};
    TWindowOptions o;
    o.Places = &own;
    auto w = activeWindow(settingsBytes(builtInLines()), o);
    QVERIFY(w);
    TForm1& f = *w->form;
    QVERIFY(!own.loaded());
    QCOMPARE(ui::CheckSystemZone(f)->text(), QStringLiteral("System time zone"));
    findPlace(f, QStringLiteral("sydney"));
    QVERIFY(own.loaded());
    QCOMPARE(searchList(f)->item(0)->text(), QStringLiteral("Sydney, New South Wales, Australia"));
    QCOMPARE(searchList(f)->item(1)->text(), QStringLiteral("Sydney, Nova Scotia, Canada"));
    QTest::keyClick(searchEdit(f), Qt::Key_Return);
    QVERIFY(searchBox(f)->isHidden());
    // Sydney, 33.8678 S 151.2073 E: the lists at their nearest entries.
    QCOMPARE(listText(f, "ListLat1"), QStringLiteral("33°S"));
    QCOMPARE(listText(f, "ListLat2"), QStringLiteral("87"));
    QCOMPARE(listText(f, "ListLong1"), QStringLiteral("151°E"));
    QCOMPARE(listText(f, "ListLong2"), QStringLiteral("21"));
    // The marker as a list click puts it: whole degrees, west-positive.
    QCOMPARE(ui::PointerLat(f), -33);
    QCOMPARE(ui::PointerLong(f), -151);
    QVERIFY(!ui::prick(f)->isHidden());
    QCOMPARE(ui::prick(f)->pos(), QPoint(180 + 151, 90 + 33) - QPoint(2, 2));
    // The zone: January in Sydney is summer time, UTC+11.
    QVERIFY(ui::CheckSystemZone(f)->isChecked());
    QCOMPARE(ui::CheckSystemZone(f)->text(), QStringLiteral("Named time zone"));
    QCOMPARE(ui::LabelZone(f)->text(), QStringLiteral("Sydney \u2014 Australia/Sydney, UTC+11"));
    QCOMPARE(line(f, Settings::kLineSystemTimeZone), QStringLiteral("1"));
    QCOMPARE(line(f, Settings::kLineZoneName), QStringLiteral("Australia/Sydney"));
    // The tooltips' sky figures are those of Sydney's own local day: its civil dawn in
    // January comes a little after 5 in the morning (about 18 h UT the day before).
    const QRegularExpression dawn(QStringLiteral("Civil twilight: (\\d\\d):"));
    const QRegularExpressionMatch m = dawn.match(ui::soluppgang(f)->toolTip());
    QVERIFY2(m.hasMatch(), qPrintable(ui::soluppgang(f)->toolTip()));
    QCOMPARE(m.captured(1), QStringLiteral("05"));
    // The quarter tooltips' exact times are in the same zone (not the machine's UTC).
    QVERIFY2(ui::fullmoon(f)->toolTip().contains(QStringLiteral(" UTC+11")),
             qPrintable(ui::fullmoon(f)->toolTip()));
    const auto recent = Settings::RecentPlacesOfLine(ui::Memospara(f));
    QCOMPARE(recent.size(), std::size_t(1));
    QCOMPARE(QString::fromStdString(recent[0].Name), QStringLiteral("Sydney"));
    // Nothing reaches the file before SAVE SETTINGS.
    QCOMPARE(w->fileBytes(), settingsBytes(builtInLines()));

    // Unticking brings the list's zone back.
    ui::CheckSystemZone(f)->setChecked(false);
    QVERIFY(ui::LabelZone(f)->isHidden());
    QVERIFY(ui::ListBox3(f)->isEnabled());
  }

  void saveAndRestartKeepTheZone() {
    auto w = activeWindow(settingsBytes(builtInLines()));
    QVERIFY(w);
    findPlace(*w->form, QStringLiteral("tromso"));
    QTest::keyClick(searchEdit(*w->form), Qt::Key_Return);
    ui::buttonClick(ui::saveknapp(*w->form));
    const QByteArray saved = w->fileBytes();
    QVERIFY(saved.contains("\r\nEurope/Oslo\r\n"));
    QVERIFY(saved.contains(R"([{"name":"Tromsø","country":"Norway","latitude":69.6489)"));

    auto again = activeWindow(saved);
    QVERIFY(again);
    TForm1& f = *again->form;
    QVERIFY(ui::CheckSystemZone(f)->isChecked());
    QCOMPARE(ui::CheckSystemZone(f)->text(), QStringLiteral("Named time zone"));
    // January 2000 in Tromsø: CET.
    QCOMPARE(ui::LabelZone(f)->text(), QStringLiteral("Tromsø \u2014 Europe/Oslo, UTC+1"));
    QCOMPARE(listText(f, "ListLat1"), QStringLiteral("69°N"));
    QCOMPARE(listText(f, "ListLat2"), QStringLiteral("65"));
  }

  void arrowsClickAndEscape() {
    auto w = activeWindow(settingsBytes(builtInLines()));
    QVERIFY(w);
    TForm1& f = *w->form;
    // Escape closes and changes nothing.
    findPlace(f, QStringLiteral("sydney"));
    QTest::keyClick(searchEdit(f), Qt::Key_Escape);
    QVERIFY(searchBox(f)->isHidden());
    QCOMPARE(line(f, Settings::kLineZoneName), QString());
    QVERIFY(!ui::CheckSystemZone(f)->isChecked());
    // Down, Enter: the second match.
    findPlace(f, QStringLiteral("sydney"));
    QTest::keyClick(searchEdit(f), Qt::Key_Down);
    QCOMPARE(searchList(f)->currentRow(), 1);
    QTest::keyClick(searchEdit(f), Qt::Key_Down);  // stays on the last
    QTest::keyClick(searchEdit(f), Qt::Key_Up);
    QTest::keyClick(searchEdit(f), Qt::Key_Down);
    QTest::keyClick(searchEdit(f), Qt::Key_Return);
    QCOMPARE(line(f, Settings::kLineZoneName), QStringLiteral("America/Glace_Bay"));
    QCOMPARE(listText(f, "ListLat1"), QStringLiteral("46°N"));
    // A click on a match; FIND PLACE opens the box as Ctrl+F does.
    ui::buttonClick(ui::child<Orvana::TMouseImage>(f, QStringLiteral("findknapp")));
    QVERIFY(!searchBox(f)->isHidden());
    QTest::keyClicks(searchEdit(f), QStringLiteral("kiruna"));
    QListWidget* list = searchList(f);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(0)).center());
    QVERIFY(searchBox(f)->isHidden());
    QCOMPARE(line(f, Settings::kLineZoneName), QStringLiteral("Europe/Stockholm"));
    QCOMPARE(ui::LabelZone(f)->text(), QStringLiteral("Kiruna \u2014 Europe/Stockholm, UTC+1"));
  }

  void nearestCityAfterAMapClick_data() {
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<QString>("near");
    // Map pixel (180 + degrees east, 90 - degrees north); hundredths "00".
    QTest::newRow("Kiruna") << 200 << 22 << "near Kiruna, Sweden";
    QTest::newRow("the South Atlantic") << 150 << 120 << "";
  }
  void nearestCityAfterAMapClick() {
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(QString, near);
    auto w = activeWindow(settingsBytes(builtInLines()));
    QVERIFY(w);
    TForm1& f = *w->form;
    QCOMPARE(ui::latlongdec(f)->toolTip(), QString());  // not at start: no index built there
    ui::moveOnMap(f, x, y);
    ui::clickOnMap(f);
    QCOMPARE(ui::latlongdec(f)->toolTip(), near);
    QCOMPARE(ui::latlongdec(f)->accessibleDescription(), near);
    // A list click names none.
    ui::listClick(ui::ListLat1(f));
    QCOMPARE(ui::latlongdec(f)->toolTip(), QString());
  }

  void placesSubmenu() {
    auto w = activeWindow(settingsBytes(builtInLines()));
    QVERIFY(w);
    TForm1& f = *w->form;
    QMenu* tray = ui::PopupMenu1(f);
    const int before = int(tray->actions().size());
    for (const QString& city : {QStringLiteral("tromso"), QStringLiteral("sydney")}) {
      findPlace(f, city);
      QTest::keyClick(searchEdit(f), Qt::Key_Return);
    }
    // After "Hide" and "Almanac…": "Places", most recent first.
    const QList<QAction*> items = tray->actions();
    QCOMPARE(int(items.size()), before + 1);
    QCOMPARE(items[1], ui::Hide1(f));
    QCOMPARE(items[2]->text(), QStringLiteral("Almanac\u2026"));
    QCOMPARE(items[3]->text(), QStringLiteral("Places"));
    QMenu* places = items[3]->menu();
    QVERIFY(places);
    QStringList names;
    for (QAction* a : places->actions()) names << a->text();
    QCOMPARE(names, (QStringList{"Sydney, Australia", "Tromsø, Norway"}));
    places->actions()[1]->trigger();
    QCOMPARE(line(f, Settings::kLineZoneName), QStringLiteral("Europe/Oslo"));
    QCOMPARE(listText(f, "ListLat1"), QStringLiteral("69°N"));
    names.clear();
    for (QAction* a : places->actions()) names << a->text();
    QCOMPARE(names, (QStringList{"Tromsø, Norway", "Sydney, Australia"}));
  }

  void withoutThePlaceData() {
    orvana::places::SourceOptions missing;
    missing.Library = "libgeonames-not-here.so.0";
    orvana::places::PlaceService none(missing);
    TWindowOptions o;
    o.Places = &none;
    auto w = activeWindow(settingsBytes(builtInLines()), o);
    QVERIFY(w);
    TForm1& f = *w->form;
    auto* button = ui::child<Orvana::TMouseImage>(f, QStringLiteral("findknapp"));
    QVERIFY(!button->isEnabled());
    QCOMPARE(button->toolTip(), QStringLiteral("no place data: install libgeonames0"));
    QTest::keyClick(&f, Qt::Key_F, Qt::ControlModifier);
    QVERIFY(searchBox(f)->isHidden());
    ui::moveOnMap(f, 200, 22);
    ui::clickOnMap(f);
    QCOMPARE(ui::latlongdec(f)->toolTip(), QString());
  }
};

QTEST_MAIN(TstWindowPlaces)
#include "tst_windowplaces.moc"
