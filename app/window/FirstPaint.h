#pragma once
// Work that the window's first frame does not need waits until that frame is on the
// screen: the notification-area icon (which asks the session bus for a tray), the
// program's icon for the window manager. Each such part is made after the window's
// first paint, on the next turn of the event loop, and at once where something asks
// for it before (TTrayIcon::Traymoon, hiding to the tray).
#include <QObject>
#include <QPointer>

#include <functional>

class QWidget;

namespace Orvana {

/// Runs Work once, on the turn of the event loop after Window's first paint (the
/// frame is flushed to the screen by then), or on the next turn where Window has
/// painted already. Nothing runs when Context is destroyed first. Window and Context
/// are not owned; the watch is a child of Context.
void AfterFirstPaint(QWidget* Window, QObject* Context, std::function<void()> Work);

/// Whether Window has painted since it was created (watched by AfterFirstPaint or
/// WatchFirstPaint).
bool HasPainted(const QWidget* Window);

/// Starts watching Window for its first paint (done by AfterFirstPaint too).
void WatchFirstPaint(QWidget* Window);

}  // namespace Orvana
