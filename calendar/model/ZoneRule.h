#pragma once
// The converged almanac's local time by a named time zone (ZoneService.h): each
// universal instant with the zone's offset at that instant, the zone's own local days
// (23 or 25 hours long on a summer-time change), and local clock times read by the
// zone's gap and fold rules. Its own small library, so that only what speaks of
// named zones links the zone database's reader.
#include <memory>

#include "PreciseDay.h"
#include "ZoneService.h"

namespace VelCal {

/// The rule of Zone; the rule keeps the zone alive.
TLocalTimeRule ZoneRule(const std::shared_ptr<const Zones::ITimeZone>& Zone);

}  // namespace VelCal
