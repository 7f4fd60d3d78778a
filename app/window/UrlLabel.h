#pragma once
// TUrlLabel, the window's link labels: yellow underlined text with a hand cursor;
// a click (left press and release over the text) opens the label's target through
// the desktop (IUrlOpener); while the left button is held the text is purple; a
// right click opens a menu with the one item "Copy", which puts the label's text
// on the clipboard.
#include <QColor>
#include <QLabel>
#include <QList>
#include <QUrl>

class QAction;
class QMenu;

namespace Orvana {

/// Opens a link's target. The window opens its links only through this, so that
/// tests can record them instead.
class IUrlOpener {
public:
  virtual ~IUrlOpener() = default;
  virtual void OpenUrl(const QUrl& Target) = 0;
};

/// The desktop's own handler for the target (QDesktopServices::openUrl): the file
/// viewer for a file, the mail program for "mailto:", the browser for a web page.
/// A target the desktop cannot open is left alone, as a shell's open would.
class TDesktopUrlOpener final : public IUrlOpener {
public:
  void OpenUrl(const QUrl& Target) override;
};

/// For tests: records the targets and opens nothing.
class TRecordingUrlOpener final : public IUrlOpener {
public:
  void OpenUrl(const QUrl& Target) override { Opened.append(Target); }
  QList<QUrl> Opened;
};

class TUrlLabel : public QLabel {
  Q_OBJECT
public:
  /// Opener is not owned and must outlive the label.
  TUrlLabel(const QString& Text, const QUrl& Target, IUrlOpener& Opener, QWidget* Parent = nullptr);

  QUrl Target() const { return m_target; }
  /// The right-click menu and its item "Copy".
  QMenu* ContextMenu() const { return m_menu; }
  QAction* CopyAction() const { return m_copy; }
  /// True while the left button is held after a press on the label.
  bool Pressed() const { return m_pressed; }

  static QColor LinkColour() { return QColor(0xFF, 0xFF, 0x00); }     // yellow
  static QColor PressedColour() { return QColor(0x80, 0x00, 0x80); }  // purple

protected:
  void mousePressEvent(QMouseEvent* Event) override;
  void mouseReleaseEvent(QMouseEvent* Event) override;
  void contextMenuEvent(QContextMenuEvent* Event) override;

private:
  void setColour(const QColor& Colour);

  QUrl m_target;
  IUrlOpener& m_opener;
  QMenu* m_menu = nullptr;
  QAction* m_copy = nullptr;
  bool m_pressed = false;
};

}  // namespace Orvana
