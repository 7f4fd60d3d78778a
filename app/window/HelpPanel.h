#pragma once
// PanelHelp, the help text that HELP lays over the moon picture: a black panel with
// fifteen white lines at fixed tops, and two more on the window's options in the
// gaps between them. It only shows text: clicks on it do nothing.
#include <QFrame>

#include <span>

namespace Orvana {

/// One line of the help panel. Top in the panel's pixels.
struct THelpLine {
  int Top;
  const char* Text;  // UTF-8, shown as is (blanks included)
  bool Bold;
  bool Underlined;
  bool Indented;
  int PointSize;  // 0: the panel's 8 point
};

/// The fifteen lines, top to bottom.
std::span<const THelpLine> HelpLines();
/// The two lines on "System time zone" and "Precise times", top to bottom.
std::span<const THelpLine> OptionHelpLines();

/// Left edge of the lines and of the indented ones, in the panel's pixels.
inline constexpr int kHelpLeft = 8;
inline constexpr int kHelpIndentedLeft = 20;

/// The panel (307 x 305, black, hidden) with its lines, as a child of Parent at
/// (Left, Top). Object names: "PanelHelp", the lines "PanelHelpLine1".."15", the
/// options' lines "PanelHelpLine16" and "17".
QFrame* CreateHelpPanel(QWidget* Parent, int Left, int Top);

}  // namespace Orvana
