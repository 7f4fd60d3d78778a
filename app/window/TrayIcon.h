#pragma once
// Traymoon, the program's icon in the desktop's notification area, on
// QSystemTrayIcon: the hint "Orvana" (extended by the window with the phase the
// icon shows), its own moon icon until the first phase icon, and the window's menu on a right press
// (Qt's context menu) and on a left press as well. The icon is in the notification area from start
// to end; it goes away with the program. It is made after the main window's first paint (asking for
// a notification area goes through the session bus, which the first frame need not
// wait for), or at once where Traymoon() or hiding the window asks for it before.
#include <QHash>
#include <QIcon>
#include <QObject>
#include <QPointer>
#include <QSystemTrayIcon>

#include <memory>

#include "TrayInterface.h"

namespace Orvana {

class TTrayIcon final : public QObject, public ITrayIcon {
  Q_OBJECT
public:
  /// MainWindow is hidden and shown by HideMainWindow and ShowMainWindow (not owned).
  explicit TTrayIcon(QWidget* MainWindow, QObject* Parent = nullptr);
  ~TTrayIcon() override;

  void ShowPhaseIcon(int TrayIconNumber) override;
  void HideMainWindow() override;
  void ShowMainWindow() override;
  bool SystemTrayAvailable() const override;
  void SetPopupMenu(QMenu* Menu) override;
  void SetHint(const QString& Hint) override;
  void SetSeenFromSouth(bool South) override;

  /// The icon component itself (object name "Traymoon"), made now if it was not yet.
  QSystemTrayIcon& Traymoon();
  /// Whether the icon component has been made.
  bool IsMade() const { return m_icon != nullptr; }
  /// The phase icon shown (1..28); 0 while Traymoon's own icon shows.
  int IconNumber() const { return m_iconNumber; }

  /// TrayIcon<Number>'s icon (16, 32 and 64 pixels where the artwork has them);
  /// SeenFromSouth: each size turned by 180°.
  static QIcon PhaseIcon(int Number, bool SeenFromSouth = false);
  /// Traymoon's own 32 x 32 moon icon.
  static QIcon OwnIcon();

private:
  void activated(QSystemTrayIcon::ActivationReason Reason);
  /// PhaseIcon, made once per number and orientation: a fresh icon each time would
  /// put fresh pixmaps into Qt's pixmap cache at each change (it keys them by the
  /// pixmap), and the cache keeps up to 10 MB of them.
  const QIcon& phaseIcon(int Number, bool SeenFromSouth);

  /// The icon the component shows: the phase icon, or its own before the first.
  QIcon shownIcon();

  std::unique_ptr<QSystemTrayIcon> m_icon;  // made by Traymoon()
  QString m_hint = QStringLiteral("Orvana");
  QPointer<QWidget> m_window;
  QPointer<QMenu> m_menu;
  QHash<int, QIcon> m_phaseIcons;  // by Number * 2 + SeenFromSouth
  int m_iconNumber = 0;
  bool m_seenFromSouth = false;
};

}  // namespace Orvana
