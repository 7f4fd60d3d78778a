// The main window and its notification-area icon: the start-minimized flow with and
// without a tray, the phase icon, the tray menu's "Open" and "Exit".
//
// The tray is the recording stand-in: it says whether a tray exists and hides and
// shows the window as the real icon does. Every window is built on a fixed clock,
// 21 January 2000 at noon (ScaledPhase 9880 and falling: slot 17, tray icon 13;
// the 14th is slot 9, tray icon 7 - the rule's own table of phase slots).
#include <QtTest>

#include <QAction>
#include <QLoggingCategory>
#include <QMenu>

#include "TrayIcon.h"
#include "WindowTestSupport.h"

using namespace WindowTest;

namespace {

QList<QByteArray> withLine(QList<QByteArray> Lines, int N, const QByteArray& Text) {
  Lines[N] = Text;
  return Lines;
}

/// A window as the program starts it: created, then shown; the tray stand-in acts
/// on it.
std::unique_ptr<TWindow> shownWindow(bool StartMinimized, bool TrayAvailable) {
  auto w = openWindow(settingsBytes(withLine(builtInLines(), 10, StartMinimized ? "1" : "0")));
  w->tray.Available = TrayAvailable;
  w->tray.Window = w->form.get();
  w->form->show();
  if (!QTest::qWaitForWindowExposed(w->form.get())) return nullptr;
  return w;
}

bool isMinimized(const QWidget& W) { return W.windowState().testFlag(Qt::WindowMinimized); }

}  // namespace

class TstWindowTray : public QObject {
  Q_OBJECT

private slots:
  void initTestCase() {
    Orvana::ApplyApplicationLook();
    // The notes on stderr (damaged built-in line 1, no notification area) are not
    // under test here.
    QLoggingCategory::setFilterRules(QStringLiteral("orvana.settings.warning=false\norvana.tray.warning=false"));
  }

  void trayMenu() {
    auto w = openWindow(settingsBytes(builtInLines()));
    TForm1& f = *w->form;
    QCOMPARE(w->tray.Menu.data(), f.PopupMenu1);
    const QList<QAction*> items = f.PopupMenu1->actions();
    QCOMPARE(items.size(), 3);
    QCOMPARE(items[0], f.Open1);
    QCOMPARE(items[0]->text(), QStringLiteral("Open"));
    QVERIFY(items[1]->isSeparator());
    QCOMPARE(items[2], f.Close1);
    QCOMPARE(items[2]->text(), QStringLiteral("Exit"));
  }

  void programIconIsTheRealOne() {
    // Without a tray given, the window makes its own icon on QSystemTrayIcon with
    // the window's menu.
    DateCore::FixedClock clock(DateCore::EncodeDate(2000, 1, 21) + 0.5);
    Orvana::TRecordingMessageBox messages;
    QTemporaryDir dir;
    Orvana::TForm1Services s;
    s.Clock = &clock;
    s.Messages = &messages;
    s.SettingsDirectory = dir.path();
    TForm1 f(s);
    auto* icon = dynamic_cast<Orvana::TTrayIcon*>(&f.Tray());
    QVERIFY(icon);
    QCOMPARE(icon->Traymoon().contextMenu(), f.PopupMenu1);
    QCOMPARE(icon->Traymoon().toolTip(), QStringLiteral("Orvana"));
    // The first phase display set the icon of the start date.
    QCOMPARE(icon->IconNumber(), 13);
  }

  void startMinimizedWithATray() {
    auto w = shownWindow(true, true);
    QVERIFY(w);
    TForm1& f = *w->form;
    // Shown without a moon picture until the first tick; the icon shows the start date.
    QVERIFY(!f.isHidden());
    QCOMPARE(shownPictureNumber(f), 0);
    QCOMPARE(w->tray.Calls, QStringList{QStringLiteral("ShowPhaseIcon 13")});

    w->firstTick();
    QVERIFY(f.isHidden());
    QCOMPARE(f.HiddenToTray, 1);
    QCOMPARE(w->tray.Calls, (QStringList{QStringLiteral("ShowPhaseIcon 13"), QStringLiteral("HideMainWindow"),
                                         QStringLiteral("ShowPhaseIcon 13")}));
    // The walk ends behind the hidden window, which is hidden once more.
    w->finishAnimation();
    QCOMPARE(w->tray.Calls.last(), QStringLiteral("HideMainWindow"));
    QVERIFY(f.isHidden());

    // "Open" from the tray menu: back, in its normal state, with the picture in place.
    f.Open1->trigger();
    QVERIFY(!f.isHidden());
    QVERIFY(!isMinimized(f));
    QCOMPARE(f.HiddenToTray, 0);
    QCOMPARE(shownPictureNumber(f), 13);
    QCOMPARE(w->tray.Calls.mid(w->tray.Calls.size() - 2),
             (QStringList{QStringLiteral("HideMainWindow"), QStringLiteral("ShowMainWindow")}));

    // Opened: another date neither changes the icon nor hides the window at the end
    // of its walk.
    const qsizetype calls = w->tray.Calls.size();
    f.VelCalendar->SetDay(14);
    QCOMPARE(f.TargetSlot, 9);
    w->finishAnimation();
    QCOMPARE(w->tray.Calls.size(), calls);
    QVERIFY(!f.isHidden());
    QCOMPARE(shownPictureNumber(f), 7);
  }

  void startMinimizedWithoutATray_data() {
    QTest::addColumn<bool>("fromTheMenu");
    QTest::newRow("brought back from the taskbar") << false;
    QTest::newRow("opened from the tray menu") << true;
  }
  void startMinimizedWithoutATray() {
    // No notification area: hiding would leave no way back, so the window goes to
    // the taskbar (minimised) and the tray's hiding is never asked for.
    QFETCH(bool, fromTheMenu);
    auto w = shownWindow(true, false);
    QVERIFY(w);
    TForm1& f = *w->form;
    w->firstTick();
    QCOMPARE(f.HiddenToTray, 1);
    QVERIFY(!f.isHidden());
    QVERIFY(isMinimized(f));
    QVERIFY(!w->tray.Calls.contains(QStringLiteral("HideMainWindow")));
    // The walk's end minimises it again (it already is).
    w->finishAnimation();
    QVERIFY(isMinimized(f));
    QVERIFY(!w->tray.Calls.contains(QStringLiteral("HideMainWindow")));
    // While it is away, a new date sets the icon, as when hidden.
    f.VelCalendar->SetDay(14);
    QCOMPARE(w->tray.Calls.last(), QStringLiteral("ShowPhaseIcon 7"));
    w->finishAnimation();

    if (fromTheMenu)
      f.Open1->trigger();
    else
      f.showNormal();
    QVERIFY(!f.isHidden());
    QVERIFY(!isMinimized(f));
    QCOMPARE(f.HiddenToTray, 0);
    // Opened: the next walk leaves the window alone.
    f.VelCalendar->SetDay(21);
    w->finishAnimation();
    QVERIFY(!isMinimized(f));
    QCOMPARE(shownPictureNumber(f), 13);
  }

  void phaseIcon_data() {
    // Day chosen after start, whether the window is hidden then, and the icon calls
    // that follow the start-up's "ShowPhaseIcon 13".
    QTest::addColumn<bool>("hidden");
    QTest::addColumn<QStringList>("after");
    QTest::newRow("shown: the icon keeps the start date") << false << QStringList{};
    QTest::newRow("hidden: the icon follows the date")
        << true << QStringList{QStringLiteral("ShowPhaseIcon 7")};
  }
  void phaseIcon() {
    QFETCH(bool, hidden);
    QFETCH(QStringList, after);
    auto w = shownWindow(false, true);
    QVERIFY(w);
    TForm1& f = *w->form;
    w->firstTick();
    if (hidden) f.Button2Click(nullptr);
    w->tray.Calls.removeAll(QStringLiteral("HideMainWindow"));
    // The first display's icon, once from the display at start-up (the year list had
    // no selection yet); the first tick's display while shown sets none.
    QCOMPARE(w->tray.Calls, QStringList{QStringLiteral("ShowPhaseIcon 13")});
    f.VelCalendar->SetDay(14);
    QCOMPARE(w->tray.Calls.mid(1), after);
  }

  void openWhileShown_data() {
    QTest::addColumn<bool>("minimized");
    QTest::newRow("shown") << false;
    QTest::newRow("minimised by the user") << true;
  }
  void openWhileShown() {
    QFETCH(bool, minimized);
    auto w = shownWindow(false, true);
    QVERIFY(w);
    TForm1& f = *w->form;
    w->firstTick();
    if (minimized) f.showMinimized();
    w->tray.Calls.clear();
    f.Open1->trigger();
    // Hidden and shown again, in the normal state.
    QCOMPARE(w->tray.Calls, (QStringList{QStringLiteral("HideMainWindow"), QStringLiteral("ShowMainWindow")}));
    QVERIFY(!f.isHidden());
    QVERIFY(!isMinimized(f));
    QVERIFY(!f.windowState().testFlag(Qt::WindowMaximized));
    QCOMPARE(f.HiddenToTray, 0);
  }

  void exitFromTheMenu_data() {
    // How the window stands when "Exit" is chosen: started with line 10 "1" (hidden
    // by the start-up tick, never shown since), a tray or not, hidden by the program
    // after start.
    QTest::addColumn<bool>("startMinimized");
    QTest::addColumn<bool>("trayAvailable");
    QTest::addColumn<bool>("hide");
    QTest::newRow("shown") << false << true << false;
    QTest::newRow("hidden to the tray") << false << true << true;
    QTest::newRow("started hidden to the tray") << true << true << false;
    QTest::newRow("minimised without a tray") << false << false << true;
    QTest::newRow("started minimised without a tray") << true << false << false;
  }
  void exitFromTheMenu() {
    QFETCH(bool, startMinimized);
    QFETCH(bool, trayAvailable);
    QFETCH(bool, hide);
    auto w = shownWindow(startMinimized, trayAvailable);
    QVERIFY(w);
    TForm1& f = *w->form;
    const QByteArray before = w->fileBytes();
    w->firstTick();
    w->finishAnimation();
    f.ButtonweekClick(nullptr);  // a change that is not saved
    if (hide) f.Button2Click(nullptr);
    QCOMPARE(f.isHidden(), trayAvailable && (hide || startMinimized));
    QCOMPARE(isMinimized(f), !trayAvailable && (hide || startMinimized));
    m_closeEvents = 0;
    f.installEventFilter(this);
    // "Exit" chosen from within the program's event loop, which must end by itself:
    // the 5 s guard (gone with this test) ends it with another code otherwise.
    QTimer guard;
    guard.setSingleShot(true);
    connect(&guard, &QTimer::timeout, qApp, [] { QCoreApplication::exit(kStillRunning); });
    guard.start(5000);
    QTimer::singleShot(0, f.Close1, &QAction::trigger);
    const int code = QCoreApplication::exec();
    f.removeEventFilter(this);
    QCOMPARE(code, 0);
    // Closed, and nothing saved.
    QCOMPARE(m_closeEvents, 1);
    QVERIFY(f.isHidden());
    QCOMPARE(w->fileBytes(), before);
  }

protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override {
    if (Event->type() == QEvent::Close) ++m_closeEvents;
    return QObject::eventFilter(Watched, Event);
  }

private:
  static constexpr int kStillRunning = 3;
  int m_closeEvents = 0;
};

QTEST_MAIN(TstWindowTray)
#include "tst_windowtray.moc"
