#pragma once
// What the window asks of its notification-area icon (Traymoon). The window only
// calls this interface; the icon itself, its menu and the real hiding of the window
// live behind it.
#include <QString>
#include <QStringList>

class QWidget;

namespace Orvana {

class ITrayIcon {
public:
  virtual ~ITrayIcon() = default;
  /// The tray icon choice: Traymoon takes the icon of TrayIcon<TrayIconNumber>
  /// (1..28), then is removed from the notification area and added anew, which is
  /// what makes the shell show the new picture.
  virtual void ShowPhaseIcon(int TrayIconNumber) = 0;
  /// Hides the main window and its taskbar entry (the window keeps running).
  virtual void HideMainWindow() = 0;
  /// Brings the main window and its taskbar entry back.
  virtual void ShowMainWindow() = 0;
};

/// The icon used until the notification-area icon exists: it keeps no icon, and
/// "hiding" minimises the window to the taskbar, so that a start-minimized setting
/// never leaves the user without a way back to the window.
class TTaskbarOnlyTray final : public ITrayIcon {
public:
  explicit TTaskbarOnlyTray(QWidget* MainWindow) : m_window(MainWindow) {}
  void ShowPhaseIcon(int TrayIconNumber) override { m_iconNumber = TrayIconNumber; }
  void HideMainWindow() override;
  void ShowMainWindow() override;
  int IconNumber() const { return m_iconNumber; }

private:
  QWidget* m_window;  // not owned
  int m_iconNumber = 0;
};

/// For tests: records every call, in order, as "ShowPhaseIcon 13", "HideMainWindow",
/// "ShowMainWindow", and does nothing else.
class TRecordingTray final : public ITrayIcon {
public:
  void ShowPhaseIcon(int TrayIconNumber) override {
    Calls.append(QStringLiteral("ShowPhaseIcon %1").arg(TrayIconNumber));
    IconNumber = TrayIconNumber;
  }
  void HideMainWindow() override { Calls.append(QStringLiteral("HideMainWindow")); }
  void ShowMainWindow() override { Calls.append(QStringLiteral("ShowMainWindow")); }
  QStringList Calls;
  int IconNumber = 0;
};

}  // namespace Orvana
