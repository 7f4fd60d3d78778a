#pragma once
// The window's pictures, from the program's resources (":/assets/...", made by the
// asset generator). A picture missing from the resources is drawn in code instead
// (a plain stand-in of the right size), so the window stays usable and its layout
// stays right when the program is built without the artwork.
#include <QIcon>
#include <QPixmap>

namespace Orvana::Pictures {

/// Resource path of a picture: ":/assets/" + Name + ".png".
QString ResourcePath(const QString& Name);
/// True when the picture comes from the resources (not a stand-in).
bool HasResource(const QString& Name);

QPixmap MoonPicture(int Number);  ///< Image1..Image28, 300 x 300 on black
QPixmap Background();             ///< Image29, 800 x 480
QPixmap WorldMap();               ///< map, 360 x 180, one pixel per degree
QPixmap Marker();                 ///< prick, 4 x 4
QPixmap CrosshairRow();           ///< vansterhoger1/2, 360 x 1 white
QPixmap CrosshairColumn();        ///< uppner1/2, 1 x 180 white
QPixmap DotHorizontal();          ///< prickvanst, prickhoger, 5 x 2 white
QPixmap DotVertical();            ///< prickupp, prickner, 2 x 5 white
QPixmap LatitudeWord();           ///< Imagelat, 9 x 45
QPixmap LongitudeWord();          ///< Imagelong, 11 x 56
QPixmap TrayIconPicture(int Number);  ///< TrayIcon1..TrayIcon28, 16 x 16
QPixmap TraymoonPicture();        ///< Traymoon's own icon, 32 x 32
/// The program's icon in its sizes; null without the artwork.
QIcon ApplicationIcon();

}  // namespace Orvana::Pictures
