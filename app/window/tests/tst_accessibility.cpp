// The window for keyboard and screen-reader users, read from outside as assistive
// technology reads it: every named control through QAccessible's interfaces, the
// picture buttons' press action, the tab order walked with the Tab key, the focus
// ring in the grabbed window, Space and Enter on the picture buttons, ALMANAC
// opening the Almanac by each of them.
#include <QtTest>

#include <QAbstractScrollArea>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QLoggingCategory>
#include <QRegularExpression>

#include <functional>

#include "AlmanacWindow.h"
#include "VelCal.h"
#include "WindowTestSupport.h"

using namespace WindowTest;

namespace {

QAccessibleInterface* accessible(const QWidget& W, const QString& Name) {
  QObject* o = W.findChild<QObject*>(Name);
  return o ? QAccessible::queryAccessibleInterface(o) : nullptr;
}

/// A window shown and active (keyboard focus inside it).
std::unique_ptr<TWindow> activeWindow() {
  auto w = openWindow(settingsBytes(builtInLines()));
  w->form->show();
  w->form->activateWindow();
  if (!QTest::qWaitForWindowActive(w->form.get())) return nullptr;
  return w;
}

QString focusName() {
  QWidget* f = QApplication::focusWidget();
  return f ? f->objectName() : QString();
}

void pressTab() { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); }

/// The weekday name in the calendar's first column.
QString firstWeekday(const QWidget& W) {
  return W.findChild<VelCal::TVelCalendar*>(QStringLiteral("VelCalendar"))->CellCaption(0, 0);
}

}  // namespace

class TstAccessibility : public QObject {
  Q_OBJECT

private slots:
  void initTestCase() {
    QLoggingCategory::setFilterRules(QStringLiteral("orvana.settings.warning=false"));
    Orvana::ApplyApplicationLook();
    // As with a screen reader listening: every change makes Qt build (and keep) the
    // interface of the object it concerns, also while the window is being built.
    QAccessible::installUpdateHandler([](QAccessibleEvent* E) { E->accessibleInterface(); });
  }

  void namedControls_data() {
    QTest::addColumn<QString>("object");
    QTest::addColumn<QAccessible::Role>("role");
    QTest::addColumn<QString>("name");
    const struct {
      const char* object;
      QAccessible::Role role;
      const char* name;
    } rows[] = {
        {"exitknapp", QAccessible::Button, "EXIT"},
        {"saveknapp", QAccessible::Button, "SAVE SETTINGS"},
        {"changeknapp", QAccessible::Button, "CHANGE START OF WEEK"},
        {"helpknapp", QAccessible::Button, "HELP"},
        {"almanacknapp", QAccessible::Button, "ALMANAC"},
        {"ListBox1", QAccessible::List, "Year"},
        {"ListBox2", QAccessible::List, "Month"},
        {"ListBox3", QAccessible::List, "Time zone"},
        {"ListLat1", QAccessible::List, "Latitude degrees"},
        {"ListLat2", QAccessible::List, "Latitude hundredths of a degree"},
        {"Listlatdeg", QAccessible::List, "Latitude minutes"},
        {"ListLong1", QAccessible::List, "Longitude degrees"},
        {"ListLong2", QAccessible::List, "Longitude hundredths of a degree"},
        {"Listlongdeg", QAccessible::List, "Longitude minutes"},
        {"map", QAccessible::Graphic, "World map: click to choose the place"},
        {"VelCalendar", QAccessible::Table, "Calendar"},
        {"Checkfiske", QAccessible::CheckBox, "Show Good Fish Days"},
        {"Check05", QAccessible::CheckBox, "+0.5h (+30 min)"},
        {"Checksommar", QAccessible::CheckBox, "Summer Time"},
        {"RadioGroup1Item0", QAccessible::RadioButton, "Decimal Degrees"},
        {"RadioGroup1Item1", QAccessible::RadioButton, "Degrees, Minutes"},
        // The signs before the values are pictures, not buttons.
        {"Imagestrack2", QAccessible::Graphic, ""},
    };
    for (const auto& r : rows)
      QTest::newRow(r.object) << QString::fromLatin1(r.object) << r.role << QString::fromUtf8(r.name);
  }

  void namedControls() {
    QFETCH(QString, object);
    QFETCH(QAccessible::Role, role);
    QFETCH(QString, name);
    auto w = openWindow(settingsBytes(builtInLines()));
    QAccessibleInterface* a = accessible(*w->form, object);
    QVERIFY(a);
    QCOMPARE(a->role(), role);
    QCOMPARE(a->text(QAccessible::Name), name);
    // Reachable from the window's own interface, as a screen reader walks the tree,
    // unless hidden (the minute lists in decimal degrees) or an unnamed picture.
    QAccessibleInterface* top = QAccessible::queryAccessibleInterface(w->form.get());
    const bool read = !w->form->findChild<QWidget*>(object)->isHidden() && !name.isEmpty();
    QCOMPARE(top->indexOfChild(a) >= 0 || top->indexOfChild(a->parent()) >= 0 ||
                 top->indexOfChild(a->parent()->parent()) >= 0,
             read);
  }

  void readOnce() {
    // Walking the tree from the window: each value once with its caption and no
    // caption on its own; no label without text or name; the help panel's lines
    // only while the panel is on; the moon picture shown, named by its phase.
    auto w = openWindow(settingsBytes(builtInLines()));
    w->form->show();
    QVERIFY(QTest::qWaitForWindowExposed(w->form.get()));
    w->firstTick();
    w->finishAnimation();
    auto names = [&] {
      QStringList out;
      std::function<void(QAccessibleInterface*)> walk = [&](QAccessibleInterface* a) {
        for (int i = 0; i < a->childCount(); ++i) {
          QAccessibleInterface* c = a->child(i);
          if (!c || !c->object()) continue;
          out << c->object()->objectName() + QLatin1Char('=') + c->text(QAccessible::Name);
          // Into the panels, not into the lists' items and the calendar's cells.
          if (qobject_cast<QFrame*>(c->object()) &&
              !qobject_cast<QAbstractScrollArea*>(c->object()))
            walk(c);
        }
      };
      walk(QAccessible::queryAccessibleInterface(w->form.get()));
      return out;
    };
    const QStringList tree = names();
    const QString all = tree.join(QLatin1Char('\n'));
    QCOMPARE(tree.filter(QRegularExpression(QStringLiteral("^uppgang=Moon Rise: "))).size(), 1);
    for (const char* caption : {"Label11=", "Label14=", "Label13=", "Label16=", "Label21=",
                                "Label18=", "MoonPhaseCaption=", "NewMoonCaption="})
      QVERIFY2(
          tree.filter(QRegularExpression(QStringLiteral("^") + QLatin1String(caption))).isEmpty(),
          caption);
    QVERIFY2(tree.filter(QRegularExpression(QStringLiteral("^[^=]*=$")))
                 .filter(QStringLiteral("Image"))
                 .isEmpty(),
             qPrintable(all));
    QVERIFY(
        tree.filter(QRegularExpression(QStringLiteral("^Image29="))).isEmpty());  // the background
    // One moon picture, the one shown, named by the phase-name rule and the
    // percentage. The built-in lines' date, 2000-01-21 at noon, is the day of the
    // full moon of 04:40 UT.
    const QStringList moon = tree.filter(QRegularExpression(QStringLiteral("^Image[0-9]+=Moon: ")));
    QCOMPARE(moon.size(), 1);
    QCOMPARE(moon[0].section(QLatin1Char('='), 1), QStringLiteral("Moon: full moon, 100 %"));
    QVERIFY(tree.filter(QRegularExpression(QStringLiteral("^PanelHelp="))).isEmpty());
    ui::buttonClick(ui::helpknapp(*w->form));
    QCOMPARE(names().filter(QRegularExpression(QStringLiteral("^PanelHelp="))).size(), 1);
  }

  void toolTipIsTheDescription_data() {
    QTest::addColumn<QString>("object");
    QTest::newRow("a quarter day") << "newmoon";
    QTest::newRow("the percentage") << "ManFasVarde";
    QTest::newRow("+/- 1 day") << "PlusMinusOneDay";
  }
  void toolTipIsTheDescription() {
    QFETCH(QString, object);
    auto w = openWindow(settingsBytes(builtInLines()));
    w->firstTick();
    auto* widget = w->form->findChild<QWidget*>(object);
    QVERIFY(!widget->toolTip().isEmpty());
    QCOMPARE(accessible(*w->form, object)->text(QAccessible::Description), widget->toolTip());
  }

  void valuesWithCaptions_data() {
    QTest::addColumn<QString>("object");
    QTest::addColumn<QString>("caption");
    const struct { const char* object; const char* caption; } rows[] = {
        {"uppgang", "Moon Rise"},      {"hogstupp", "Moon Transit"},   {"nedgang", "Moon Set"},
        {"soluppgang", "Sun Rise"},    {"solhogstupp", "Sun Transit"}, {"solnedgang", "Sun Set"},
        {"ManFasVarde", "Moon Phase"}, {"mandistans", "Moon Distance"}, {"mandistmiles", "Moon Distance"},
        {"newmoon", "New Moon"},       {"firstq", "First Quarter"},    {"fullmoon", "Full Moon"},
        {"lastq", "Last Quarter"},
    };
    for (const auto& r : rows) QTest::newRow(r.object) << QString::fromLatin1(r.object) << QString::fromLatin1(r.caption);
  }

  void valuesWithCaptions() {
    QFETCH(QString, object);
    QFETCH(QString, caption);
    auto w = openWindow(settingsBytes(builtInLines()));
    w->firstTick();
    auto* label = w->form->findChild<QLabel*>(object);
    QVERIFY(!label->text().isEmpty());
    QAccessibleInterface* a = accessible(*w->form, object);
    QCOMPARE(a->role(), QAccessible::StaticText);
    QCOMPARE(a->text(QAccessible::Name), caption + QLatin1String(": ") + label->text());
    QCOMPARE(a->text(QAccessible::Value), label->text());
  }

  void calendarCells() {
    // The window's calendar reads its chosen day by date, and with "Show Good Fish
    // Days" ticked the marked days say so.
    auto w = openWindow(settingsBytes(builtInLines()));
    w->firstTick();
    QAccessibleTableInterface* table = accessible(*w->form, QStringLiteral("VelCalendar"))->tableInterface();
    QVERIFY(table);
    QCOMPARE(table->selectedCells().value(0)->text(QAccessible::Name), QStringLiteral("Friday, 21 January 2000"));
    auto fishDays = [table] {
      int n = 0;
      for (int r = 1; r < table->rowCount(); ++r)
        for (int c = 0; c < table->columnCount(); ++c)
          n += table->cellAt(r, c)->text(QAccessible::Description).contains(QLatin1String("good fish day"));
      return n;
    };
    QCOMPARE(fishDays(), 0);
    w->form->findChild<QCheckBox*>(QStringLiteral("Checkfiske"))->click();
    QVERIFY(fishDays() > 0);
  }

  void pressAction() {
    // A screen reader's press runs the button as a click does.
    auto w = openWindow(settingsBytes(builtInLines()));
    QWidget& f = *w->form;
    QWidget* help = f.findChild<QWidget*>(QStringLiteral("PanelHelp"));
    const bool helpShown = !help->isHidden();
    QAccessibleActionInterface* press = accessible(f, QStringLiteral("helpknapp"))->actionInterface();
    QVERIFY(press);
    QCOMPARE(press->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
    press->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(!help->isHidden(), !helpShown);
    const QString weekday = firstWeekday(f);
    accessible(f, QStringLiteral("changeknapp"))->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QVERIFY(firstWeekday(f) != weekday);
  }

  void tabOrder() {
    auto w = activeWindow();
    QVERIFY(w);
    // The window's activation focuses the first stop; Tab walks the rest and wraps.
    // The minute lists are hidden (decimal degrees shown); the radio group is one stop.
    const QStringList expected = {
        "ListLat1",    "ListLat2",     "ListLong1", "ListLong2",    "RadioGroup1Item0", "Check05",
        "Checksommar", "almanacknapp", "ListBox3",  "Checkfiske",   "ListBox1",         "ListBox2",
        "findknapp",   "VelCalendar",  "exitknapp", "CheckPrecise", "CheckSystemZone",  "saveknapp",
        "changeknapp", "helpknapp",    "ListLat1"};
    QStringList seen{focusName()};
    for (int i = 1; i < expected.size(); ++i) {
      pressTab();
      seen << focusName();
    }
    QCOMPARE(seen, expected);
  }

  void focusRingShows() {
    // Every stop reached by Tab shows the ring around it in the painted window: white
    // inside a black edge; a mouse click puts it away.
    auto w = activeWindow();
    QVERIFY(w);
    QWidget& f = *w->form;
    QWidget* ring = f.findChild<QWidget*>(QStringLiteral("FocusRing"));
    QVERIFY(ring);
    QVERIFY(!ring->isVisible());  // the activation's focus shows nothing new
    for (int i = 0; i < 16; ++i) {
      pressTab();
      QWidget* focused = QApplication::focusWidget();
      QVERIFY2(ring->isVisible(), qPrintable(focusName()));
      const QRect target(focused->mapTo(&f, QPoint(0, 0)), focused->size());
      QVERIFY2(ring->geometry().contains(target) && ring->geometry() != target, qPrintable(focusName()));
      const QImage shot = f.grab().toImage();
      const int y = ring->geometry().center().y();
      const int x = ring->geometry().left();
      QCOMPARE(QColor(shot.pixel(x, y)), QColor(Qt::black));
      QCOMPARE(QColor(shot.pixel(x + 2, y)), QColor(Qt::white));
    }
    QWidget* list = f.findChild<QWidget*>(QStringLiteral("ListBox2"));
    QTest::mouseClick(static_cast<QAbstractScrollArea*>(list)->viewport(), Qt::LeftButton, {}, QPoint(10, 5));
    QVERIFY(!ring->isVisible());
  }

  void keysOnPictureButtons_data() {
    QTest::addColumn<int>("key");
    QTest::newRow("Space") << int(Qt::Key_Space);
    QTest::newRow("Return") << int(Qt::Key_Return);
    QTest::newRow("Enter (keypad)") << int(Qt::Key_Enter);
  }

  void keysOnPictureButtons() {
    QFETCH(int, key);
    auto w = activeWindow();
    QVERIFY(w);
    QWidget& f = *w->form;
    QWidget* help = f.findChild<QWidget*>(QStringLiteral("PanelHelp"));
    while (focusName() != QLatin1String("helpknapp")) pressTab();
    const bool helpShown = !help->isHidden();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
    QCOMPARE(!help->isHidden(), !helpShown);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
    QCOMPARE(focusName(), QStringLiteral("changeknapp"));
    const QString weekday = firstWeekday(f);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
    QVERIFY(firstWeekday(f) != weekday);
    // The normal picture is back after the key's press and release.
    QVERIFY(!f.findChild<QWidget*>(QStringLiteral("changeimg"))->isHidden());
  }

  void almanacButtonOpensTheAlmanac_data() {
    QTest::addColumn<QString>("way");
    for (const char* way : {"mouse", "Space", "Return", "Enter (keypad)", "press action"})
      QTest::newRow(way) << QString::fromLatin1(way);
  }
  void almanacButtonOpensTheAlmanac() {
    // ALMANAC as the mouse, the keyboard (focused by Tab) and a screen reader press
    // it: the one Almanac window, shown; the button's normal picture back after.
    QFETCH(QString, way);
    auto w = activeWindow();
    QVERIFY(w);
    QWidget& f = *w->form;
    auto almanac = [&f] { return f.findChild<Orvana::TAlmanac*>(QStringLiteral("Almanac")); };
    QVERIFY(!almanac());
    auto* button = f.findChild<QWidget*>(QStringLiteral("almanacknapp"));
    QVERIFY(button);
    if (way == QLatin1String("mouse")) {
      QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    } else if (way == QLatin1String("press action")) {
      QAccessibleActionInterface* press =
          accessible(f, QStringLiteral("almanacknapp"))->actionInterface();
      QVERIFY(press);
      press->doAction(QAccessibleActionInterface::pressAction());
    } else {
      for (int i = 0; i < 30 && focusName() != QLatin1String("almanacknapp"); ++i) pressTab();
      QCOMPARE(focusName(), QStringLiteral("almanacknapp"));
      const Qt::Key key = way == QLatin1String("Space")    ? Qt::Key_Space
                          : way == QLatin1String("Return") ? Qt::Key_Return
                                                           : Qt::Key_Enter;
      QTest::keyClick(button, key);
    }
    QCoreApplication::processEvents();
    QVERIFY(almanac());
    QVERIFY(almanac()->isVisible());
    QCOMPARE(f.findChildren<Orvana::TAlmanac*>().size(), 1);
    QVERIFY(!f.findChild<QWidget*>(QStringLiteral("almanacimg"))->isHidden());
    // Pressed again while open: still the one window.
    accessible(f, QStringLiteral("almanacknapp"))
        ->actionInterface()
        ->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(f.findChildren<Orvana::TAlmanac*>().size(), 1);
  }

  void mouseTakesNoFocusFromLists() {
    // A click on a picture button leaves the keyboard focus where it was.
    auto w = activeWindow();
    QVERIFY(w);
    const QString before = focusName();
    QTest::mouseClick(w->form->findChild<QWidget*>(QStringLiteral("changeknapp")), Qt::LeftButton);
    QCOMPARE(focusName(), before);
  }
};

QTEST_MAIN(TstAccessibility)
#include "tst_accessibility.moc"
