// TUrlLabel, the link labels: look, the click that opens the target, the purple
// press, the right-click menu "Copy".
#include <QtTest>

#include <QAction>
#include <QClipboard>
#include <QMenu>

#include "UrlLabel.h"

using Orvana::TRecordingUrlOpener;
using Orvana::TUrlLabel;

namespace {

// The colours are read from the palette's WindowText role, not from painted pixels.
QColor textColour(const QLabel& L) { return L.palette().color(QPalette::WindowText); }

// Members are destroyed in reverse order: the opener goes before the window, which then deletes
// its child label, so the label's destructor must not call the opener.
struct TLink {
  QWidget window;
  TRecordingUrlOpener opener;
  TUrlLabel* label = nullptr;
  TLink() {
    window.resize(200, 50);
    label = new TUrlLabel(QStringLiteral("README"), QUrl(QStringLiteral("file:///tmp/README.md")), opener, &window);
    label->move(10, 10);
    // Each test waits for the exposure itself: a failing QVERIFY returns only from the function it
    // stands in, so in this constructor it would not end the test.
    window.show();
  }
};

}  // namespace

// Each test function, and each data row of click(), builds its own TLink, so the opener's record
// starts empty.
class TstUrlLabel : public QObject {
  Q_OBJECT

private slots:
  void look() {
    TLink l;
    QVERIFY(QTest::qWaitForWindowExposed(&l.window));
    QCOMPARE(textColour(*l.label), QColor(255, 255, 0));
    QVERIFY(l.label->font().underline());
    QCOMPARE(l.label->cursor().shape(), Qt::PointingHandCursor);
    // Exactly as wide as its text: only the text is the link.
    QCOMPARE(l.label->width(), l.label->sizeHint().width());
  }

  void click_data() {
    QTest::addColumn<int>("button");
    QTest::addColumn<QPoint>("release");
    QTest::addColumn<bool>("opens");
    QTest::newRow("left, released over it") << int(Qt::LeftButton) << QPoint(3, 3) << true;
    // The release point is in label coordinates: with the label at y 10, y 60 is y 70 in the
    // window, below its height of 50.
    QTest::newRow("left, released outside") << int(Qt::LeftButton) << QPoint(3, 60) << false;
    QTest::newRow("middle") << int(Qt::MiddleButton) << QPoint(3, 3) << false;
  }
  void click() {
    QFETCH(int, button);
    QFETCH(QPoint, release);
    QFETCH(bool, opens);
    TLink l;
    QVERIFY(QTest::qWaitForWindowExposed(&l.window));
    const auto b = Qt::MouseButton(button);
    QTest::mousePress(l.label, b, {}, QPoint(3, 3));
    // Purple while the left button is held.
    QCOMPARE(textColour(*l.label), b == Qt::LeftButton ? QColor(128, 0, 128) : QColor(255, 255, 0));
    QCOMPARE(l.label->Pressed(), b == Qt::LeftButton);
    QTest::mouseRelease(l.label, b, {}, release);
    QCOMPARE(textColour(*l.label), QColor(255, 255, 0));
    // The count comes before first(): a mismatch returns here, so first() is not called on an
    // empty list. It also catches a target opened twice.
    QCOMPARE(l.opener.Opened.size(), opens ? 1 : 0);
    if (opens) QCOMPARE(l.opener.Opened.first(), QUrl(QStringLiteral("file:///tmp/README.md")));
  }

  void copyMenu() {
    TLink l;
    QVERIFY(QTest::qWaitForWindowExposed(&l.window));
    const QList<QAction*> items = l.label->ContextMenu()->actions();
    QCOMPARE(items.size(), 1);
    QCOMPARE(items.first()->text(), QStringLiteral("Copy"));
    // A right click opens it and opens no link.
    QContextMenuEvent e(QContextMenuEvent::Mouse, QPoint(3, 3), l.label->mapToGlobal(QPoint(3, 3)));
    // sendEvent returns only after the handler has run, so the menu has to open without blocking
    // for the next check to be reached.
    QCoreApplication::sendEvent(l.label, &e);
    QVERIFY(l.label->ContextMenu()->isVisible());
    l.label->ContextMenu()->hide();
    QVERIFY(l.opener.Opened.isEmpty());
    // "Copy" puts the label's text on the clipboard.
    QGuiApplication::clipboard()->setText(QStringLiteral("something else"));
    // The other text set before makes sure that "README" can only come from this trigger.
    l.label->CopyAction()->trigger();
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("README"));
  }
};

QTEST_MAIN(TstUrlLabel)
#include "tst_urllabel.moc"
