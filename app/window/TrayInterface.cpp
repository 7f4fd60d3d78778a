#include "TrayInterface.h"

#include <QWidget>

namespace Orvana {

void TTaskbarOnlyTray::HideMainWindow() {
  if (m_window) m_window->showMinimized();
}

void TTaskbarOnlyTray::ShowMainWindow() {
  if (!m_window) return;
  m_window->showNormal();
  m_window->raise();
  m_window->activateWindow();
}

}  // namespace Orvana
