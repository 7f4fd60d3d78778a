#include "TrayWatch.h"

namespace Orvana {

TTrayWatch::TTrayWatch(const ITrayIcon& Tray, QWidget* Window, QObject* Parent)
    : QObject(Parent), m_tray(Tray), m_window(Window) {
  setObjectName(QStringLiteral("TrayWatch"));
  m_timer.setInterval(kCheckMs);
  connect(&m_timer, &QTimer::timeout, this, &TTrayWatch::check);
}

void TTrayWatch::Start() {
  if (!m_timer.isActive()) m_timer.start();
}

void TTrayWatch::check() {
  // Shown again (Open, or the taskbar): nothing to watch until the next hide.
  if (!m_window || m_window->isVisible()) {
    m_timer.stop();
    return;
  }
  if (m_tray.SystemTrayAvailable()) return;
  m_timer.stop();
  emit TrayLost();
}

}  // namespace Orvana
