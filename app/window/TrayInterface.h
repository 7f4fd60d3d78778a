#pragma once
// What the window asks of its notification-area icon (Traymoon). The window only
// calls this interface; the icon itself (TTrayIcon, on QSystemTrayIcon) and the
// real hiding of the window live behind it.
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <QMenu>

namespace Orvana {

class ITrayIcon {
public:
  virtual ~ITrayIcon() = default;
  /// The tray icon choice: Traymoon takes the icon of TrayIcon<TrayIconNumber>
  /// (1..28), then is removed from the notification area and added anew, which is
  /// what makes the shell show the new picture.
  virtual void ShowPhaseIcon(int TrayIconNumber) = 0;
  /// Hides the main window and its taskbar entry (the program keeps running).
  virtual void HideMainWindow() = 0;
  /// Brings the main window and its taskbar entry back.
  virtual void ShowMainWindow() = 0;
  /// True when the desktop has a notification area to hold the icon. Without
  /// one, a hidden window could not be opened again.
  virtual bool SystemTrayAvailable() const = 0;
  /// The menu that a right or a left press on the icon opens (not owned).
  virtual void SetPopupMenu(QMenu* Menu) = 0;
  /// The icon's hint (its tooltip): "Orvana" until the window sets the phase the
  /// icon shows, "Orvana – waxing gibbous, 87 %".
  virtual void SetHint(const QString& Hint) = 0;
  /// The phase icons as the moon is seen from south of the equator: turned by 180°,
  /// the icon shown now included. Traymoon's own icon is not a phase and stays.
  virtual void SetSeenFromSouth(bool South) = 0;
};

/// For tests: records every call, in order, as "ShowPhaseIcon 13", "HideMainWindow",
/// "ShowMainWindow" (not SetPopupMenu, SetHint and SetSeenFromSouth, whose last
/// values are kept in Hint and SeenFromSouth). With Window set it hides and shows
/// that window as the real icon does; Available says whether a tray exists.
class TRecordingTray final : public ITrayIcon {
public:
  void ShowPhaseIcon(int TrayIconNumber) override {
    Calls.append(QStringLiteral("ShowPhaseIcon %1").arg(TrayIconNumber));
    IconNumber = TrayIconNumber;
  }
  void HideMainWindow() override {
    Calls.append(QStringLiteral("HideMainWindow"));
    if (Window) Window->hide();
  }
  void ShowMainWindow() override {
    Calls.append(QStringLiteral("ShowMainWindow"));
    if (Window) Window->show();
  }
  bool SystemTrayAvailable() const override { return Available; }
  void SetPopupMenu(QMenu* M) override { Menu = M; }
  void SetHint(const QString& H) override { Hint = H; }
  void SetSeenFromSouth(bool South) override { SeenFromSouth = South; }

  QStringList Calls;
  int IconNumber = 0;
  QString Hint = QStringLiteral("Orvana");
  bool SeenFromSouth = false;
  bool Available = true;
  QPointer<QMenu> Menu;
  QPointer<QWidget> Window;
};

}  // namespace Orvana
