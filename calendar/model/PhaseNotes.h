#pragma once
// The notes the quarter labels' tooltips add after a phase's exact time: an eclipse
// on that phase (and whether it is seen at the place) and a supermoon.
//
// A full moon is called a supermoon when its geocentric distance at its instant is
// below Precise::kSupermoonDistanceKm (SkyDetails.h: the one rule of the program).
// Angles in degrees, latitude north-positive, longitude WEST-positive; date-time
// values are days since 1899-12-30 0h, universal time.
#include <AstroTypes.h>
#include <MoonPhases.h>

#include <string>

namespace VelCal {

/// " — supermoon, 357 000 km" (the distance to the thousand kilometres), " — total
/// lunar eclipse, seen here", " — annular solar eclipse, seen here: partial", both
/// joined by "; " when a full moon has both; empty for a phase with neither (and for
/// the quarters). UTF-8.
std::string PhaseNote(Precise::TPhaseKind Kind, TDateTime UT, Real Latitude, Real LongitudeWest);

}  // namespace VelCal
