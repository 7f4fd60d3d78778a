#pragma once
// A main window for tests: a scratch settings folder, a fixed clock, recorded
// messages and a recording tray stand-in.
#include <QByteArray>
#include <QDate>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <optional>

#include "DateCore.h"
#include "orvana4Unit.h"

namespace WindowTest {

/// The bytes of a settings file: every line followed by CR LF.
inline QByteArray settingsBytes(const QList<QByteArray>& Lines) {
  QByteArray out;
  for (const QByteArray& l : Lines) out += l + "\r\n";
  return out;
}

/// The built-in lines, as a file would hold them.
inline QList<QByteArray> builtInLines() {
  return {"59", "-18", "1", "12", "0", "0", "0", "00", "00", "0", "0", "0"};
}

struct TWindow {
  QTemporaryDir dir;
  DateCore::FixedClock clock;
  Orvana::TRecordingMessageBox messages;
  Orvana::TRecordingTray tray;
  std::unique_ptr<TForm1> form;

  explicit TWindow(TDateTime Now) : clock(Now) {}

  QString settingsPath() const { return dir.filePath(QStringLiteral("ovpref.ini")); }
  QByteArray fileBytes() const {
    QFile f(settingsPath());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  /// Runs the first tick of the start-up timer (the start-up duties).
  void firstTick() { form->Timer4Timer(); }
  /// Runs Timer1 until the animation stops (at most Limit ticks); returns the ticks.
  int finishAnimation(int Limit = 40) {
    int ticks = 0;
    while (form->Timer1->Enabled() && ticks < Limit) {
      form->Timer1Timer();
      ++ticks;
    }
    return ticks;
  }
};

/// A window created on the clock's date Date (noon local time) from a settings file
/// with Bytes (none when empty optional), with an optional writer.
inline std::unique_ptr<TWindow> openWindow(const std::optional<QByteArray>& Bytes,
                                           QDate Date = QDate(2000, 1, 21),
                                           Orvana::ISettingsFileWriter* Writer = nullptr,
                                           double TimeOfDay = 0.5) {
  auto w = std::make_unique<TWindow>(DateCore::EncodeDate(Date.year(), Date.month(), Date.day()) +
                                     TimeOfDay);
  if (Bytes) {
    QFile f(w->settingsPath());
    if (f.open(QIODevice::WriteOnly)) f.write(*Bytes);
  }
  Orvana::TForm1Services s;
  s.Clock = &w->clock;
  s.Messages = &w->messages;
  s.Tray = &w->tray;
  s.SettingsWriter = Writer;
  s.SettingsDirectory = w->dir.path();
  w->form = std::make_unique<TForm1>(s);
  return w;
}

/// The slot picture shown now (0 when none).
inline int shownPictureNumber(const TForm1& Form) {
  int shown = 0;
  for (int n = 1; n <= 28; ++n)
    if (!Form.MoonImages[size_t(n)]->isHidden()) shown = shown ? -1 : n;
  return shown;
}

}  // namespace WindowTest
