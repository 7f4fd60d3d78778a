#include "StartupChecks.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <xcb/xcb.h>

namespace Orvana {
namespace {

std::string environment(const char* Name) {
  const char* v = std::getenv(Name);
  return v ? std::string(v) : std::string();
}

// A platform list ("wayland;xcb") names X11 only when each entry is xcb.
bool onlyX11(const std::string& Platforms) {
  std::size_t start = 0;
  while (start <= Platforms.size()) {
    const std::size_t end = std::min(Platforms.find(';', start), Platforms.size());
    const std::string name = Platforms.substr(start, end - start);
    // "xcb:option=value" carries options for the X11 platform.
    if (!name.empty() && name.substr(0, name.find(':')) != "xcb") return false;
    start = end + 1;
  }
  return true;
}

bool x11ServerAnswers(const std::string& Display) {
  xcb_connection_t* c = xcb_connect(Display.c_str(), nullptr);
  const bool ok = c && xcb_connection_has_error(c) == 0;
  if (c) xcb_disconnect(c);
  return ok;
}

}  // namespace

TDisplayChoice CurrentDisplayChoice(int Argc, char** Argv) {
  TDisplayChoice c;
  for (int i = 1; i < Argc; ++i) {
    const std::string a = Argv[i];
    if ((a == "-platform" || a == "--platform") && i + 1 < Argc) c.PlatformArgument = Argv[i + 1];
    for (const char* prefix : {"-platform=", "--platform="})
      if (a.rfind(prefix, 0) == 0) c.PlatformArgument = a.substr(std::strlen(prefix));
  }
  c.QpaPlatform = environment("QT_QPA_PLATFORM");
  c.Display = environment("DISPLAY");
  c.WaylandDisplay = environment("WAYLAND_DISPLAY");
  return c;
}

bool NoDisplayToConnectTo(const TDisplayChoice& Choice) {
  const std::string& platform = !Choice.PlatformArgument.empty() ? Choice.PlatformArgument : Choice.QpaPlatform;
  if (!onlyX11(platform)) return false;
  // Without a chosen platform the toolkit may take a Wayland session's display.
  if (platform.empty() && !Choice.WaylandDisplay.empty()) return false;
  return Choice.Display.empty() || !x11ServerAnswers(Choice.Display);
}

int FinishStandardOutput() {
  errno = 0;
  if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return 0;
  const int error = errno;
  std::fprintf(stderr, "orvana: the output could not be written%s%s\n", error ? ": " : "",
               error ? std::strerror(error) : "");
  return kExitOutputLost;
}

}  // namespace Orvana
