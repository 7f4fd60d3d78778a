#pragma once
// The window's quiet time in the notification area: while the window cannot be
// seen (hidden to the tray, or minimised), the timers whose only work is on screen
// are paused, and they run on when it is shown again. The program then wakes only
// for the work that goes on unseen.
//
// Paused while unseen:
//  - Timerprickrorlig, the marker's moving dots (100 ms);
//  - Timer5, the image buttons' hover reset (300 ms);
//  - Timer4, the marker's blink (1 s on, 2 s off), but only after its first tick:
//    that tick is the start-up duty (the first calendar change, hiding a window
//    started minimised) and runs whether the window is seen or not.
// Left alone: Timer1 (the picture walk; it stops by itself at its target and then
// hides a window that asked for it), Timer3 (stops itself), the tray icon's work.
//
// State is kept: a timer that was stopped when the window went out of sight stays
// stopped when it comes back, its interval (the blink's 1 s or 2 s) is unchanged,
// and nothing the timers move is touched, so the dots and the marker's blink phase
// are where they were. A resumed timer starts a full period.
#include <QObject>
#include <QPointer>

#include <vector>

class QWidget;

namespace Orvana {

class TFormTimer;

class THiddenTimers : public QObject {
  Q_OBJECT
public:
  /// Watches Window (a child of it); the timers are Window's children of the names
  /// above. A name without a timer is skipped.
  explicit THiddenTimers(QWidget* Window);

protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
  struct TPausable {
    QPointer<TFormTimer> Timer;
    bool AfterFirstTick = false;  ///< only once its first tick has run
    bool WasRunning = false;      ///< running when it was paused
    bool Held = false;            ///< stopped by this pause
  };

  void setSeen(bool Seen);
  void pause();
  void resume();

  QWidget* m_window = nullptr;
  std::vector<TPausable> m_timers;
  bool m_seen = true;
  bool m_paused = false;
  bool m_timer4Ticked = false;
};

/// Makes Window pause its unseen timers while it cannot be seen (THiddenTimers,
/// owned by Window).
THiddenTimers* PauseTimersWhileUnseen(QWidget* Window);

}  // namespace Orvana
