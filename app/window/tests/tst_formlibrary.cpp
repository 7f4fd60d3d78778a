// The form-library behaviours the window's handlers rely on: list boxes that report
// user clicks and keyboard changes only, check boxes whose programmatic ticks run
// the handler, timers that keep a running period, pictures with mouse tracking,
// and the modal message box.
#include <QtTest>

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QMessageBox>
#include <QPushButton>

#include "FormLibrary.h"
#include "MessageBoxes.h"

using namespace Orvana;

namespace {

struct ClickCounter : QObject {
  int clicks = 0;
  void Handler(QObject*) { ++clicks; }
};

QStringList numbers(int Count) {
  QStringList s;
  for (int i = 0; i < Count; ++i) s << QString::number(i);
  return s;
}

}  // namespace

class TstFormLibrary : public QObject {
  Q_OBJECT

private:
  std::unique_ptr<TFormListBox> m_list;
  int m_clicks = 0;

  QPoint centreOf(int Row) { return m_list->visualItemRect(m_list->item(Row)).center(); }

private slots:
  void init() {
    m_list = std::make_unique<TFormListBox>();
    m_list->resize(80, 120);
    m_list->SetItems(numbers(20));
    m_clicks = 0;
    connect(m_list.get(), &TFormListBox::Click, this, [this] { ++m_clicks; });
    m_list->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_list.get()));
  }
  void cleanup() { m_list.reset(); }

  void programSelectionRunsNoHandler_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("selected");
    QTest::newRow("first") << 0 << 0;
    QTest::newRow("last") << 19 << 19;
    QTest::newRow("one past the end") << 20 << -1;   // the list has no such entry
    QTest::newRow("negative") << -18 << -1;          // the built-in longitude line
  }
  void programSelectionRunsNoHandler() {
    QFETCH(int, index);
    QFETCH(int, selected);
    m_list->SetItemIndex(3);
    m_list->SetItemIndex(index);
    QCOMPARE(m_list->ItemIndex(), selected);
    QCOMPARE(m_list->selectedItems().size(), selected < 0 ? 0 : 1);
    QCOMPARE(m_clicks, 0);
  }

  void mouseClickRunsHandler() {
    QTest::mouseClick(m_list->viewport(), Qt::LeftButton, {}, centreOf(2));
    QCOMPARE(m_list->ItemIndex(), 2);
    QCOMPARE(m_clicks, 1);
  }

  void clickOnSelectedEntryRunsHandlerAgain() {
    // The date lists rely on it: choosing the shown year again refreshes the times.
    m_list->SetItemIndex(4);
    QTest::mouseClick(m_list->viewport(), Qt::LeftButton, {}, centreOf(4));
    QTest::mouseClick(m_list->viewport(), Qt::LeftButton, {}, centreOf(4));
    QCOMPARE(m_list->ItemIndex(), 4);
    QCOMPARE(m_clicks, 2);
  }

  void ctrlClickDoesNotDeselect() {
    QTest::mouseClick(m_list->viewport(), Qt::LeftButton, {}, centreOf(1));
    QTest::mouseClick(m_list->viewport(), Qt::LeftButton, Qt::ControlModifier, centreOf(1));
    QCOMPARE(m_list->ItemIndex(), 1);
    QCOMPARE(m_list->selectedItems().size(), 1);
    QCOMPARE(m_clicks, 2);
  }

  void ctrlClickOnAnotherEntrySelectsOnlyIt() {
    QTest::mouseClick(m_list->viewport(), Qt::LeftButton, {}, centreOf(1));
    QTest::mouseClick(m_list->viewport(), Qt::LeftButton, Qt::ControlModifier, centreOf(3));
    QCOMPARE(m_list->ItemIndex(), 3);
    QCOMPARE(m_list->selectedItems().size(), 1);
  }

  void rightClickRunsNothing() {
    m_list->SetItemIndex(0);
    QTest::mouseClick(m_list->viewport(), Qt::RightButton, {}, centreOf(2));
    QCOMPARE(m_clicks, 0);
  }

  void keyboardChangeRunsHandler_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("selected");
    QTest::addColumn<int>("clicks");
    QTest::newRow("down") << int(Qt::Key_Down) << 5 << 6 << 1;
    QTest::newRow("up") << int(Qt::Key_Up) << 5 << 4 << 1;
    QTest::newRow("end") << int(Qt::Key_End) << 5 << 19 << 1;
    QTest::newRow("up at the top changes nothing") << int(Qt::Key_Up) << 0 << 0 << 0;
    QTest::newRow("digit jumps to its entry") << int(Qt::Key_7) << 0 << 7 << 1;
  }
  void keyboardChangeRunsHandler() {
    QFETCH(int, key);
    QFETCH(int, start);
    QFETCH(int, selected);
    QFETCH(int, clicks);
    m_list->setFocus();
    m_list->SetItemIndex(start);
    QTest::keyClick(m_list.get(), Qt::Key(key));
    QCOMPARE(m_list->ItemIndex(), selected);
    QCOMPARE(m_clicks, clicks);
  }

  void ctrlArrowMovesTheSelectionToo() {
    // No current entry apart from the selected one: Ctrl+Down selects the next.
    m_list->setFocus();
    m_list->SetItemIndex(5);
    QTest::keyClick(m_list.get(), Qt::Key_Down, Qt::ControlModifier);
    QCOMPARE(m_list->ItemIndex(), 6);
    QCOMPARE(m_list->selectedItems().size(), 1);
    QTest::keyClick(m_list.get(), Qt::Key_Space, Qt::ControlModifier);
    QCOMPARE(m_list->ItemIndex(), 6);
    QCOMPARE(m_list->selectedItems().size(), 1);
  }

  void checkBoxTickedByProgramRunsHandler() {
    QCheckBox box;
    ClickCounter counter;
    ConnectCheckBoxClick(&box, &counter, &ClickCounter::Handler);
    box.setChecked(true);
    QCOMPARE(counter.clicks, 1);
    box.setChecked(true);  // no change: nothing runs
    QCOMPARE(counter.clicks, 1);
    box.setChecked(false);
    QCOMPARE(counter.clicks, 2);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(6, box.height() / 2));
    QVERIFY(box.isChecked());
    QCOMPARE(counter.clicks, 3);
  }

  void timerStartKeepsARunningPeriod() {
    // A restart gives the QTimer a new timer id; the id staying the same shows
    // that the running period went on.
    TFormTimer timer(1000, false);
    QVERIFY(!timer.Enabled());
    timer.Start();
    QVERIFY(timer.Enabled());
    const int id = timer.Raw().timerId();
    timer.Start();
    QCOMPARE(timer.Raw().timerId(), id);
    timer.SetInterval(1000);
    QCOMPARE(timer.Raw().timerId(), id);
    timer.SetEnabled(true);
    QCOMPARE(timer.Raw().timerId(), id);
    timer.SetInterval(2000);  // a new interval does start a new period
    QCOMPARE(timer.Interval(), 2000);
    QVERIFY(timer.Enabled());
    timer.Stop();
    QVERIFY(!timer.Enabled());
    timer.SetInterval(1000);  // a stopped timer stays stopped
    QVERIFY(!timer.Enabled());
  }

  void timerEnabledAtCreation() {
    TFormTimer running(300, true);
    QVERIFY(running.Enabled());
    QCOMPARE(running.Interval(), 300);
  }

  void imageReportsMovesWithoutAButton() {
    TFormImage image;
    image.resize(360, 180);
    QVERIFY(image.hasMouseTracking());
    QList<QPoint> moves;
    int clicks = 0;
    connect(&image, &TFormImage::MouseMove, this, [&](int X, int Y) { moves << QPoint(X, Y); });
    connect(&image, &TFormImage::Click, this, [&] { ++clicks; });
    image.show();
    QVERIFY(QTest::qWaitForWindowExposed(&image));
    QTest::mouseMove(&image, QPoint(198, 31));
    QTRY_VERIFY(!moves.isEmpty());
    QCOMPARE(moves.last(), QPoint(198, 31));
    QCOMPARE(clicks, 0);
    QTest::mouseClick(&image, Qt::LeftButton, {}, QPoint(198, 31));
    QCOMPARE(clicks, 1);
    QTest::mouseClick(&image, Qt::RightButton, {}, QPoint(198, 31));
    QCOMPARE(clicks, 1);
    // Pressed on the picture, released beside it: no click.
    QTest::mousePress(&image, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseRelease(&image, Qt::LeftButton, {}, QPoint(400, 10));
    QCOMPARE(clicks, 1);
  }

  void messageBoxIsModalWithOkAndTitle() {
    QString title, text;
    QStringList buttons;
    bool modal = false;
    // singleShot hands the slot object it allocates to QtCore, which deletes it after
    // the call; the analyzer does not see into QtCore and reports it as leaked.
    // NOLINTNEXTLINE(clang-analyzer-cplusplus.NewDeleteLeaks): QtCore owns it
    QTimer::singleShot(0, this, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      QVERIFY(box);
      title = box->windowTitle();
      text = box->text();
      modal = box->isModal();
      for (QAbstractButton* b : box->buttons()) buttons << b->text().remove(QLatin1Char('&'));
      box->button(QMessageBox::Ok)->click();
    });
    TQtMessageBox messages;
    messages.ShowMessage(QStringLiteral("Settings saved"));
    QCOMPARE(title, QStringLiteral("Orvana 3.4"));
    QCOMPARE(text, QStringLiteral("Settings saved"));
    QVERIFY(modal);
    QCOMPARE(buttons, QStringList{QStringLiteral("OK")});
  }
};

QTEST_MAIN(TstFormLibrary)
#include "tst_formlibrary.moc"
