#pragma once
// The control behaviours the window's handlers rely on where bare Qt Widgets
// behave otherwise, made explicit on top of Qt Widgets in one place:
//
//  - a check box ticked or unticked by the program runs its click handler, exactly
//    as a user's click does: connect handlers to QCheckBox::toggled (never to
//    clicked), see ConnectCheckBoxClick;
//  - a list box runs its click handler on a user's mouse click on an entry (also on
//    the entry that is already selected) and on a change of the selection by
//    keyboard, never on a selection the program makes; the user cannot deselect
//    an entry; an index outside the list leaves it with no selection (TFormListBox);
//  - starting a running timer, or setting the interval it already has, does not
//    restart its period (TFormTimer; a bare QTimer restarts in both cases);
//  - a picture with a hover behaviour gets mouse-move events without a button held
//    (TFormImage switches mouse tracking on), and its click is a left press and
//    release over it.
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QObject>
#include <QTimer>

#include <functional>

namespace Orvana {

/// A single-selection list box with the notification rules above.
class TFormListBox : public QListWidget {
  Q_OBJECT
public:
  explicit TFormListBox(QWidget* Parent = nullptr);

  /// Replaces the entries (no selection afterwards, no Click).
  void SetItems(const QStringList& Items);
  /// The selected entry's index, -1 when none is selected.
  int ItemIndex() const;
  /// Selects entry Index from the program and scrolls it into view; Click does not
  /// run. An index outside the list (negative or >= count) leaves no selection.
  void SetItemIndex(int Index);
  /// The selected entry's text; empty when none is selected.
  QString SelectedText() const;

signals:
  /// The user clicked an entry (also the selected one) or moved the selection with
  /// the keyboard. Never emitted for SetItemIndex.
  void Click();

protected:
  QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& Index,
                                                       const QEvent* Event) const override;
  void mousePressEvent(QMouseEvent* Event) override;
  void mouseDoubleClickEvent(QMouseEvent* Event) override;
  void mouseReleaseEvent(QMouseEvent* Event) override;
  void keyPressEvent(QKeyEvent* Event) override;

private:
  bool m_userPress = false;   // a left press on the list is in progress
  int m_rowAtPress = -1;
};

/// A window timer with the start and interval rules above. The tick
/// arrives as Timer().
class TFormTimer : public QObject {
  Q_OBJECT
public:
  TFormTimer(int IntervalMs, bool Enabled, QObject* Parent = nullptr);

  bool Enabled() const { return m_timer.isActive(); }
  /// Starts the timer unless it runs already: a running period goes on.
  void Start();
  void Stop();
  void SetEnabled(bool On) { On ? Start() : Stop(); }
  int Interval() const { return m_timer.interval(); }
  /// Setting the interval the timer already has changes nothing. A new interval
  /// starts a new period at once when the timer runs.
  void SetInterval(int Ms);
  /// The underlying timer, for tests that look at its identity and period.
  const QTimer& Raw() const { return m_timer; }

signals:
  void Timer();

private:
  QTimer m_timer;
};

/// A picture that reports mouse moves (mouse tracking on: no button needs to be
/// held) and clicks.
class TFormImage : public QLabel {
  Q_OBJECT
public:
  explicit TFormImage(QWidget* Parent = nullptr);

signals:
  /// The pointer moved over the picture; X and Y in the picture's pixels (while a
  /// button is held they may lie outside it).
  void MouseMove(int X, int Y);
  /// A left press and release, both over the picture.
  void Click();

protected:
  void mouseMoveEvent(QMouseEvent* Event) override;
  void mousePressEvent(QMouseEvent* Event) override;
  void mouseReleaseEvent(QMouseEvent* Event) override;

private:
  bool m_leftPressed = false;
};

/// Connects a check box's click handler: it runs for a user's click and for every
/// programmatic change of the tick (toggled), as the rules above say.
/// A programmatic set to the state the box already has runs nothing.
template <class Receiver>
void ConnectCheckBoxClick(QCheckBox* Box, Receiver* Target, void (Receiver::*Handler)(QObject*)) {
  QObject::connect(Box, &QCheckBox::toggled, Target,
                   [Box, Target, Handler](bool) { (Target->*Handler)(Box); });
}

/// Connects a list box's click handler: it runs for the user's clicks and keyboard
/// changes (TFormListBox::Click), never for the program's selections.
template <class Receiver>
void ConnectListClick(TFormListBox* List, Receiver* Target, void (Receiver::*Handler)(QObject*)) {
  QObject::connect(List, &TFormListBox::Click, Target, [List, Target, Handler] { (Target->*Handler)(List); });
}

}  // namespace Orvana
