#pragma once
// Two things the window's start waits for that need none of its own work: the
// system's font configuration (fontconfig reads its configuration files and font
// caches before the first font is found) and the connection to the session bus (the
// accessibility bridge asks for it at the first widget change, the tray icon later;
// on a desktop without a bus address D-Bus first starts a bus). Both begin on
// helper threads early in main, so that they run while the toolkit connects to the
// display and the window builds its controls; whoever asks first afterwards finds
// them done (or waits for the rest). Nothing changes in what is used: the same
// configuration and the same bus, only found earlier.
#include <thread>

namespace Orvana {

/// Reads the font configuration on a helper thread from its creation (before the
/// QApplication); the destructor waits for the helper.
class TEarlyFontConfig {
public:
  TEarlyFontConfig();
  ~TEarlyFontConfig();
  TEarlyFontConfig(const TEarlyFontConfig&) = delete;
  TEarlyFontConfig& operator=(const TEarlyFontConfig&) = delete;

private:
  std::thread m_helper;
};

/// Connects to the session bus on a helper thread from its creation; create it once
/// the QApplication exists and destroy it before (the destructor waits for the helper).
class TEarlySessionBus {
public:
  TEarlySessionBus();
  ~TEarlySessionBus();
  TEarlySessionBus(const TEarlySessionBus&) = delete;
  TEarlySessionBus& operator=(const TEarlySessionBus&) = delete;

private:
  std::thread m_helper;
};

}  // namespace Orvana
