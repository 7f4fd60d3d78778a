// Work left until after the window's first paint: it runs once, on the turn of the
// event loop after that paint (so the frame is out first), never before; at once
// (on the next turn) where the window has painted already; never when the object
// it belongs to is gone first.
#include <QtTest>

#include <QPainter>
#include <QWidget>

#include <memory>

#include "FirstPaint.h"

namespace {

// Notes, in order, its own paints and the work run.
class TWindow : public QWidget {
public:
  QStringList Log;

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter(this).fillRect(rect(), Qt::darkBlue);
    Log << QStringLiteral("paint");
  }
};

}  // namespace

class TstFirstPaint : public QObject {
  Q_OBJECT

private slots:
  void runsOnceAfterTheFirstPaint() {
    TWindow w;
    w.resize(120, 80);
    Orvana::AfterFirstPaint(&w, &w, [&w] { w.Log << QStringLiteral("work"); });
    QCoreApplication::processEvents();
    QVERIFY(!Orvana::HasPainted(&w));
    QVERIFY(w.Log.isEmpty());  // not shown: nothing painted, nothing run
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QTRY_VERIFY(w.Log.contains(QStringLiteral("work")));
    QVERIFY(Orvana::HasPainted(&w));
    QCOMPARE(w.Log.first(), QStringLiteral("paint"));
    // Later paints run nothing again.
    w.repaint();
    QCoreApplication::processEvents();
    QCOMPARE(w.Log.count(QStringLiteral("work")), qsizetype{1});
  }

  void askedForAfterThePaint() {
    TWindow w;
    w.resize(120, 80);
    Orvana::WatchFirstPaint(&w);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QTRY_VERIFY(Orvana::HasPainted(&w));
    bool ran = false;
    Orvana::AfterFirstPaint(&w, &w, [&ran] { ran = true; });
    QVERIFY(!ran);  // not inside the call: on the next turn of the event loop
    QTRY_VERIFY(ran);
  }

  void contextGoneFirst() {
    TWindow w;
    w.resize(120, 80);
    bool ran = false;
    auto context = std::make_unique<QObject>();
    Orvana::AfterFirstPaint(&w, context.get(), [&ran] { ran = true; });
    context.reset();
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QTRY_VERIFY(Orvana::HasPainted(&w));
    QTest::qWait(50);
    QVERIFY(!ran);
  }
};

QTEST_MAIN(TstFirstPaint)
#include "tst_firstpaint.moc"
