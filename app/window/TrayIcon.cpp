#include "TrayIcon.h"

#include <QCursor>
#include <QMenu>

#include "FirstPaint.h"
#include "OrvanaAssets.h"
#include "Pictures.h"

namespace Orvana {

QIcon TTrayIcon::PhaseIcon(int Number, bool SeenFromSouth) {
  const QIcon icon = OrvanaAssets::trayIcon(Number);
  return SeenFromSouth ? Pictures::HalfTurn(icon) : icon;
}

const QIcon& TTrayIcon::phaseIcon(int Number, bool SeenFromSouth) {
  const int key = Number * 2 + (SeenFromSouth ? 1 : 0);
  auto made = m_phaseIcons.find(key);
  if (made == m_phaseIcons.end()) made = m_phaseIcons.insert(key, PhaseIcon(Number, SeenFromSouth));
  return *made;
}

QIcon TTrayIcon::OwnIcon() { return OrvanaAssets::traymoonIcon(); }

TTrayIcon::TTrayIcon(QWidget* MainWindow, QObject* Parent) : QObject(Parent), m_window(MainWindow) {
  // Shown even where no notification area exists yet: Qt docks the icon by itself
  // when one appears later.
  if (MainWindow)
    AfterFirstPaint(MainWindow, this, [this] { Traymoon(); });
  else
    Traymoon();
}

TTrayIcon::~TTrayIcon() {
  if (m_icon) m_icon->hide();
}

QIcon TTrayIcon::shownIcon() {
  return m_iconNumber > 0 ? phaseIcon(m_iconNumber, m_seenFromSouth) : OwnIcon();
}

QSystemTrayIcon& TTrayIcon::Traymoon() {
  if (!m_icon) {
    m_icon = std::make_unique<QSystemTrayIcon>();
    m_icon->setObjectName(QStringLiteral("Traymoon"));
    m_icon->setToolTip(m_hint);
    m_icon->setIcon(shownIcon());
    if (m_menu) m_icon->setContextMenu(m_menu);
    // Qt opens the context menu on a right press by itself; a left press arrives as
    // Trigger and opens the same menu. Other mouse actions do nothing.
    connect(m_icon.get(), &QSystemTrayIcon::activated, this, &TTrayIcon::activated);
    m_icon->show();
  }
  return *m_icon;
}

void TTrayIcon::activated(QSystemTrayIcon::ActivationReason Reason) {
  if (Reason == QSystemTrayIcon::Trigger && m_menu) m_menu->popup(QCursor::pos());
}

void TTrayIcon::ShowPhaseIcon(int TrayIconNumber) {
  m_iconNumber = TrayIconNumber;
  if (!m_icon) return;  // shown when the icon is made
  m_icon->setIcon(phaseIcon(TrayIconNumber, m_seenFromSouth));
  // Removed and added anew, so the shell shows the new picture; it may come back
  // at another place among the icons.
  m_icon->hide();
  m_icon->show();
}

void TTrayIcon::SetHint(const QString& Hint) {
  m_hint = Hint;
  if (m_icon) m_icon->setToolTip(Hint);
}

void TTrayIcon::SetSeenFromSouth(bool South) {
  if (South == m_seenFromSouth) return;
  m_seenFromSouth = South;
  // The same place among the icons: only the picture turns.
  if (m_icon && m_iconNumber > 0) m_icon->setIcon(phaseIcon(m_iconNumber, m_seenFromSouth));
}

void TTrayIcon::HideMainWindow() {
  // The icon first: it is the way back to the window. Unmapping the window also
  // takes its taskbar entry away.
  Traymoon();
  if (m_window) m_window->hide();
}

void TTrayIcon::ShowMainWindow() {
  if (m_window) m_window->show();
}

bool TTrayIcon::SystemTrayAvailable() const { return QSystemTrayIcon::isSystemTrayAvailable(); }

void TTrayIcon::SetPopupMenu(QMenu* Menu) {
  m_menu = Menu;
  if (m_icon) m_icon->setContextMenu(Menu);
}

}  // namespace Orvana
