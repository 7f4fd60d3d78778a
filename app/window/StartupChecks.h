#pragma once
// What the program orvana checks before it creates its application object: whether
// there is a display to open the window on, and whether what it printed reached
// its output.
#include <string>

namespace Orvana {

/// Where the window would be shown, as the process's arguments and environment give it.
struct TDisplayChoice {
  std::string PlatformArgument;  ///< the value of "-platform" on the command line, else empty
  std::string QpaPlatform;       ///< QT_QPA_PLATFORM
  std::string Display;           ///< DISPLAY
  std::string WaylandDisplay;    ///< WAYLAND_DISPLAY
};

/// The choice of this process: Argv's "-platform NAME" (or "-platform=NAME") and
/// the environment.
TDisplayChoice CurrentDisplayChoice(int Argc, char** Argv);

/// True when the window has nowhere to go: the X11 platform (the default, or
/// chosen) with DISPLAY unset, empty or naming a server that does not answer, and
/// no Wayland display to use instead. Any other platform (offscreen, wayland, vnc,
/// ...) is the toolkit's to judge: false.
bool NoDisplayToConnectTo(const TDisplayChoice& Choice);

/// The line printed, on standard error, when there is no display.
inline constexpr const char* kNoDisplayMessage =
    "no display: start orvana from a desktop session or set DISPLAY";

/// The exit status when text printed on standard output could not be written.
inline constexpr int kExitOutputLost = 3;

/// Flushes standard output: 0 when everything printed was written, else one line on
/// standard error and kExitOutputLost.
int FinishStandardOutput();

}  // namespace Orvana
