#include "EarlyStart.h"

#include <QDBusConnection>

#include <fontconfig/fontconfig.h>

namespace Orvana {

TEarlyFontConfig::TEarlyFontConfig()
    // The configuration fontconfig keeps as its current one, which the toolkit's font
    // database then uses (loading it is safe from any thread).
    : m_helper([] { (void)FcInit(); }) {}

TEarlyFontConfig::~TEarlyFontConfig() { m_helper.join(); }

TEarlySessionBus::TEarlySessionBus()
    // Whether or not a bus answers: the toolkit keeps the outcome for every later asker.
    : m_helper([] { (void)QDBusConnection::sessionBus().isConnected(); }) {}

TEarlySessionBus::~TEarlySessionBus() { m_helper.join(); }

}  // namespace Orvana
