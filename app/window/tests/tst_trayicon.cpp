// TTrayIcon, the notification-area icon on QSystemTrayIcon: hint, icons, the menu on
// a left press, hiding and showing the window, tray availability. Offscreen there is
// no notification area; the icon's signal is emitted as the shell would.
#include <QtTest>

#include <QMenu>
#include <QSystemTrayIcon>

#include "TrayIcon.h"

using Orvana::TTrayIcon;

class TstTrayIcon : public QObject {
  Q_OBJECT

private slots:
  void configuration() {
    QWidget window;
    TTrayIcon icon(&window);
    QCOMPARE(icon.Traymoon().objectName(), QStringLiteral("Traymoon"));
    QCOMPARE(icon.Traymoon().toolTip(), QStringLiteral("Orvana"));
    // In the notification area from the start, with its own moon until the first
    // phase icon.
    QVERIFY(icon.Traymoon().isVisible());
    QCOMPARE(icon.IconNumber(), 0);
    QVERIFY(!icon.Traymoon().icon().isNull());
    // Whether a tray exists is the desktop's answer (none offscreen).
    QCOMPARE(icon.SystemTrayAvailable(), QSystemTrayIcon::isSystemTrayAvailable());
  }

  void phaseIcons_data() {
    QTest::addColumn<int>("number");
    QTest::newRow("TrayIcon1") << 1;
    QTest::newRow("TrayIcon13, full moon") << 13;
    QTest::newRow("TrayIcon28") << 28;
  }
  void phaseIcons() {
    QFETCH(int, number);
    QWidget window;
    TTrayIcon icon(&window);
    const QImage own = icon.Traymoon().icon().pixmap(16, 16).toImage();
    icon.ShowPhaseIcon(number);
    QCOMPARE(icon.IconNumber(), number);
    // Removed and added again: in the notification area afterwards as before.
    QVERIFY(icon.Traymoon().isVisible());
    const QIcon shown = icon.Traymoon().icon();
    QCOMPARE(shown.pixmap(16, 16).toImage(), TTrayIcon::PhaseIcon(number).pixmap(16, 16).toImage());
    QVERIFY(shown.pixmap(16, 16).toImage() != own);
    // A 16 x 16 picture at least; larger trays get the larger drawings where present.
    QVERIFY(shown.availableSizes().contains(QSize(16, 16)));
  }

  // Changes of phase and of the hemisphere show icons made once each: a fresh icon
  // per change put fresh pixmaps into Qt's pixmap cache every time (keyed by the
  // pixmap), and the window's memory climbed by up to the cache's 10 MB.
  void phaseIconsAreMadeOnce() {
    QWidget window;
    TTrayIcon icon(&window);
    QSet<qint64> icons;
    for (int round = 0; round < 400; ++round) {
      if (round % 3 == 0) icon.ShowPhaseIcon(1 + (round / 3) % 28);
      icon.SetSeenFromSouth(round % 2 == 1);
      icons.insert(icon.Traymoon().icon().cacheKey());
      (void)icon.Traymoon().icon().pixmap(16, 16);  // as the tray draws it
    }
    QVERIFY2(icons.size() <= qsizetype{56},  // 28 icons, each upright and turned
             qPrintable(QString::number(icons.size())));
    // Still the right pictures: turned in the south, upright in the north.
    icon.ShowPhaseIcon(5);
    icon.SetSeenFromSouth(true);
    QCOMPARE(icon.Traymoon().icon().pixmap(16, 16).toImage(),
             TTrayIcon::PhaseIcon(5, true).pixmap(16, 16).toImage());
    icon.SetSeenFromSouth(false);
    QCOMPARE(icon.Traymoon().icon().pixmap(16, 16).toImage(),
             TTrayIcon::PhaseIcon(5).pixmap(16, 16).toImage());
  }

  void menuOnTheLeftPressToo_data() {
    QTest::addColumn<int>("reason");
    QTest::addColumn<bool>("opens");
    // Qt opens the context menu on a right press itself (Context); a left press
    // arrives as Trigger. Nothing else opens it.
    QTest::newRow("left press") << int(QSystemTrayIcon::Trigger) << true;
    QTest::newRow("right press (Qt's own menu)") << int(QSystemTrayIcon::Context) << false;
    QTest::newRow("double click") << int(QSystemTrayIcon::DoubleClick) << false;
    QTest::newRow("middle click") << int(QSystemTrayIcon::MiddleClick) << false;
  }
  void menuOnTheLeftPressToo() {
    QFETCH(int, reason);
    QFETCH(bool, opens);
    QWidget window;
    QMenu menu;
    menu.addAction(QStringLiteral("Open"));
    TTrayIcon icon(&window);
    icon.SetPopupMenu(&menu);
    QCOMPARE(icon.Traymoon().contextMenu(), &menu);
    emit icon.Traymoon().activated(QSystemTrayIcon::ActivationReason(reason));
    QCOMPARE(menu.isVisible(), opens);
    menu.hide();
  }

  // Made after the main window's first paint (asking for a notification area goes
  // through the session bus): what was set before reaches the icon then.
  void madeAfterTheWindowsFirstPaint() {
    QWidget window;
    window.resize(100, 100);
    QMenu menu;
    TTrayIcon icon(&window);
    icon.SetHint(QStringLiteral("Orvana \u2013 full moon, 100 %"));
    icon.ShowPhaseIcon(13);
    icon.SetSeenFromSouth(true);
    icon.SetPopupMenu(&menu);
    QCoreApplication::processEvents();
    QVERIFY(!icon.IsMade());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_VERIFY(icon.IsMade());
    QVERIFY(icon.Traymoon().isVisible());
    QCOMPARE(icon.Traymoon().objectName(), QStringLiteral("Traymoon"));
    QCOMPARE(icon.Traymoon().toolTip(), QStringLiteral("Orvana \u2013 full moon, 100 %"));
    QCOMPARE(icon.Traymoon().contextMenu(), &menu);
    QCOMPARE(icon.IconNumber(), 13);
    QCOMPARE(icon.Traymoon().icon().pixmap(16, 16).toImage(),
             TTrayIcon::PhaseIcon(13, true).pixmap(16, 16).toImage());
    // The left press opens the menu as on an icon made at once.
    emit icon.Traymoon().activated(QSystemTrayIcon::Trigger);
    QVERIFY(menu.isVisible());
    menu.hide();
  }

  // Hiding the window before its first paint makes the icon first: it is the way back.
  void hidingMakesTheIcon() {
    QWidget window;
    TTrayIcon icon(&window);
    QVERIFY(!icon.IsMade());
    icon.HideMainWindow();
    QVERIFY(icon.IsMade());
    QVERIFY(icon.Traymoon().isVisible());
    QCOMPARE(icon.Traymoon().toolTip(), QStringLiteral("Orvana"));
    QCOMPARE(icon.Traymoon().icon().pixmap(16, 16).toImage(),
             TTrayIcon::OwnIcon().pixmap(16, 16).toImage());
  }

  void noMenuNoCrash() {
    QWidget window;
    TTrayIcon icon(&window);
    emit icon.Traymoon().activated(QSystemTrayIcon::Trigger);
    QVERIFY(icon.Traymoon().isVisible());
  }

  void hidingAndShowingTheWindow() {
    QWidget window;
    window.resize(100, 100);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    TTrayIcon icon(&window);
    icon.HideMainWindow();
    QVERIFY(window.isHidden());
    // Hidden, not closed: the icon stays.
    QVERIFY(icon.Traymoon().isVisible());
    icon.ShowMainWindow();
    QVERIFY(!window.isHidden());
  }

  void windowGoneFirst() {
    // The window may be destroyed before its icon at the end: no access to it then.
    auto* window = new QWidget;
    TTrayIcon icon(window);
    delete window;
    icon.HideMainWindow();
    icon.ShowMainWindow();
    QVERIFY(icon.Traymoon().isVisible());
  }
};

QTEST_MAIN(TstTrayIcon)
#include "tst_trayicon.moc"
