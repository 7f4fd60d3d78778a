#include "HiddenTimers.h"

#include <QEvent>
#include <QWidget>

#include "FormLibrary.h"

namespace Orvana {

THiddenTimers::THiddenTimers(QWidget* Window) : QObject(Window), m_window(Window) {
  setObjectName(QStringLiteral("HiddenTimers"));
  const struct { const char* name; bool afterFirstTick; } pausable[] = {
      {"Timerprickrorlig", false}, {"Timer5", false}, {"Timer4", true}};
  for (const auto& p : pausable) {
    auto* t = Window->findChild<TFormTimer*>(QString::fromLatin1(p.name), Qt::FindDirectChildrenOnly);
    if (!t) continue;
    m_timers.push_back({t, p.afterFirstTick});
    if (p.afterFirstTick) {
      // Connected after the window's own handler, so this runs after the tick's
      // work; a window that the start-up tick itself hid is paused from here.
      connect(t, &TFormTimer::Timer, this, [this] {
        if (m_timer4Ticked) return;
        m_timer4Ticked = true;
        if (m_paused) pause();  // the pause so far held the others only
      });
    }
  }
  Window->installEventFilter(this);
}

bool THiddenTimers::eventFilter(QObject* Watched, QEvent* Event) {
  if (Watched == m_window) {
    switch (Event->type()) {
      // Also the desktop's own hide of a minimised window (a spontaneous event:
      // isVisible() stays true then).
      case QEvent::Hide: setSeen(false); break;
      case QEvent::Show: setSeen(!m_window->isMinimized()); break;
      case QEvent::WindowStateChange: setSeen(m_window->isVisible() && !m_window->isMinimized()); break;
      default: break;
    }
  }
  return QObject::eventFilter(Watched, Event);
}

void THiddenTimers::setSeen(bool Seen) {
  if (Seen == m_seen) return;
  m_seen = Seen;
  if (Seen)
    resume();
  else
    pause();
}

void THiddenTimers::pause() {
  m_paused = true;
  for (TPausable& p : m_timers) {
    if (!p.Timer || p.Held) continue;
    if (p.AfterFirstTick && !m_timer4Ticked) continue;
    p.WasRunning = p.Timer->Enabled();
    p.Held = true;
    p.Timer->Stop();
  }
}

void THiddenTimers::resume() {
  m_paused = false;
  for (TPausable& p : m_timers) {
    if (!p.Timer || !p.Held) continue;
    p.Held = false;
    if (p.WasRunning) p.Timer->Start();
  }
}

THiddenTimers* PauseTimersWhileUnseen(QWidget* Window) { return new THiddenTimers(Window); }

}  // namespace Orvana
