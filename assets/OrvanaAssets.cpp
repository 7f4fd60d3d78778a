/*
 * Builds resource paths from numbers or names and loads them as pixmaps or multi-size icons.
 * Nothing is cached here, and a missing plain picture comes back as a null pixmap.
 */
#include "OrvanaAssets.h"

namespace OrvanaAssets {

QString moonPicturePath(int n)
{
    return QStringLiteral(":/assets/moon/Image%1.png").arg(n);
}

QPixmap pixmap(const QString &path, qreal devicePixelRatio)
{
    if (devicePixelRatio > 1.0 && path.endsWith(QLatin1String(".png"))) {
        QString big = path;
        big.insert(big.size() - 4, QLatin1String("@2x"));
        QPixmap p(big);
        // Without a loadable large file, control falls through to the plain picture at ratio 1.
        if (!p.isNull()) {
            p.setDevicePixelRatio(2.0);
            return p;
        }
    }
    return QPixmap(path);
}

namespace {

QIcon iconFromSizes(const QString &name)
{
    QIcon icon;
    for (int size : {16, 32, 64})
        icon.addFile(QStringLiteral(":/assets/tray/%1/%2.png").arg(size).arg(name), QSize(size, size));
    return icon;
}

} // namespace

QIcon trayIcon(int n)
{
    return iconFromSizes(QStringLiteral("TrayIcon%1").arg(n));
}

QIcon traymoonIcon()
{
    return iconFromSizes(QStringLiteral("Traymoon"));
}

QIcon applicationIcon()
{
    QIcon icon;
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/assets/icons/orvana-%1.png").arg(size), QSize(size, size));
    return icon;
}

} // namespace OrvanaAssets
