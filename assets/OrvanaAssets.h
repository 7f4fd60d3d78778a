// The program's pictures, compiled into the resource under ":/assets/".
//
// Every picture comes in two files: "<name>.png" and "<name>@2x.png" at twice
// the size for high-DPI screens. The tray and application icons instead come
// in several sizes, each drawn for its size. assets/README.md lists all paths.
#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>

namespace OrvanaAssets {

/// ":/assets/moon/Image<n>.png" for the moon picture `Image<n>`, n = 1 … 28.
QString moonPicturePath(int n);

/// Loads a picture of the resource for a screen of the given device pixel
/// ratio: above 1 the "@2x" file is taken and the pixmap is marked with ratio
/// 2, so it shows at the picture's normal size in logical pixels. `path` is the
/// scale-1 path, e.g. ":/assets/background/Image29.png".
QPixmap pixmap(const QString &path, qreal devicePixelRatio);

/// The tray icon `TrayIcon<n>` (n = 1 … 28) with its 16, 32 and 64 pixel images.
QIcon trayIcon(int n);

/// `Traymoon`'s own icon (32 × 32, with 16 and 64 for other tray sizes).
QIcon traymoonIcon();

/// The application icon, 16 … 256 pixels.
QIcon applicationIcon();

} // namespace OrvanaAssets
