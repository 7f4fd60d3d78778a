#pragma once
// The window's own font and colours. The layout is fixed (absolute positions, boxes
// measured for an 8 point sans-serif face) and its fixed text colours (red Sundays,
// the blue today, black sun times on the light panel) were chosen against the light
// palette of Qt's Fusion style. A desktop that sets its own font or dark colours
// (a platform theme such as qt6ct, a KDE or GNOME setting, a style sheet) would cut
// the labels and put those fixed colours on dark backgrounds, so the window keeps
// its own:
//  - the font: the application font at the window's creation (the 8 point face
//    ApplyApplicationLook sets), with every property fixed, so a font the theme
//    applies later (for the whole program or per class of control) does not reach
//    the window's controls;
//  - the palette: Fusion's standard light palette, whatever the desktop's;
//  - no application style sheet: one set by a theme or on the command line is
//    taken away again (noted once on stderr), since its fonts and colours would
//    override both.
#include <QFont>
#include <QPalette>

class QWidget;

namespace Orvana {

/// The light palette of Qt's Fusion style, every role fixed.
QPalette WindowPalette();

/// The font the window is laid out for: the application font now, every property
/// fixed.
QFont WindowFont();

/// Gives Window (before its controls are created) its own font and palette, and
/// keeps application style sheets away from it.
void KeepWindowLook(QWidget* Window);

}  // namespace Orvana
