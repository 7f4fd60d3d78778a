#pragma once
// The day's sky beyond rise, transit and set: the twilights, the golden and blue hours,
// the dark-sky hours, the day length, the rise and set azimuths, the altitudes at
// transit and the moon's lower meridian passage of one local day; and, at one instant,
// where the sun and the moon stand, the moon's age, the phase name, the next four
// phases, the next perigee and apogee, and whether the day's full moon is a supermoon.
//
// Every figure of a day comes from the bodies' apparent places (TimeFunc.h, at TT = UT +
// Delta T, DeltaT.h) interpolated over the day as in the search of PreciseAlmanac.h (full
// places every 4 h for the moon and 8 h for the sun, one nutation for the day, the
// sidereal time linear in the day; the bound on the error this brings is under 0.01 s of
// event time away from grazes) and is converged like the events of PreciseAlmanac.h; the
// figures of one instant (SunHorizontal, MoonHorizontal, SkyAt) from the full places. The
// local day is handed in as its universal-time interval (23 or 25 hours on a day on
// which a zone changes to or from summer time).
//
// Definitions:
//  - altitude and azimuth: of the body's centre as seen from the place (topocentric,
//    observer at sea level on the reference ellipsoid), geometric: no refraction.
//    Azimuth from north through east. The twilights, bands and dark-sky limits use it;
//  - civil, nautical, astronomical dawn: the first instant of the day at which the sun's
//    centre rises through -6, -12, -18 degrees; dusk: the last at which it sets through
//    them. None when it does not cross that altitude in the day;
//  - golden hours: the sun's centre between -4 and +6 degrees; blue hours: between -6 and
//    -4; dark sky: the sun's centre below -18 degrees and the moon below the horizon
//    (its upper limb as for moonrise, PreciseAlmanac.h). An interval cut by the day's
//    start or end starts or ends there;
//  - day length: the time of the day the sun is up by the rise and set definition of
//    PreciseAlmanac.h (centre above h0 = -0.8333 degrees, geocentric): 0 in polar night,
//    the whole day in polar day.
//
// Angles in degrees. Latitude north-positive, longitude WEST-positive. Date-time values
// are days since 1899-12-30 0h (see AstroTypes.h).
#include <cstdint>
#include <optional>
#include <vector>

#include "AstroTypes.h"
#include "LunarApsis.h"
#include "MoonPhases.h"
#include "PreciseAlmanac.h"

namespace Precise {

/// A span of universal time [StartUT, EndUT).
struct TTimeSpan {
  TDateTime StartUT = 0;
  TDateTime EndUT = 0;
};

/// A body's centre as seen from the place, geometric (no refraction).
struct THorizontalPlace {
  Real AltitudeDeg = 0;  ///< degrees above the horizon, -90 .. 90
  Real AzimuthDeg = 0;   ///< degrees from north through east, [0, 360)
};
/// The sun's and the moon's place in the sky at the universal instant UT.
THorizontalPlace SunHorizontal(TDateTime UT, Real Latitude, Real Longitude);
THorizontalPlace MoonHorizontal(TDateTime UT, Real Latitude, Real Longitude);

/// The altitudes of the sun's centre that bound the twilights and bands, degrees.
inline constexpr Real kCivilTwilightAltitude = -6;
inline constexpr Real kNauticalTwilightAltitude = -12;
inline constexpr Real kAstronomicalTwilightAltitude = -18;
inline constexpr Real kGoldenHourLowAltitude = -4;  ///< also the blue hours' upper bound
inline constexpr Real kGoldenHourHighAltitude = 6;
inline constexpr Real kBlueHourLowAltitude = -6;

/// One twilight of one day: universal instants, empty when none.
struct TTwilight {
  std::optional<TDateTime> Dawn;  ///< the first rising through the altitude
  std::optional<TDateTime> Dusk;  ///< the last setting through it
};

struct TSkyDay {
  TTwilight Civil, Nautical, Astronomical;
  std::vector<TTimeSpan> GoldenHours, BlueHours, DarkSky;  ///< in time order
  Real DayLengthMinutes = 0;
  /// This day's length minus the previous local day's, minutes.
  Real DayLengthChangeMinutes = 0;
  /// Azimuths at the events of the TBodyDay handed in; empty where it has none.
  std::optional<Real> SunRiseAzimuth, SunSetAzimuth, MoonRiseAzimuth, MoonSetAzimuth;
  /// Altitudes at the upper meridian passages of the TBodyDay handed in.
  std::optional<Real> SunTransitAltitude, MoonTransitAltitude;
  /// The moon's first lower meridian passage (topocentric hour angle 12 h) in the day.
  std::optional<TDateTime> MoonLowerTransit;
  /// The day or the place was not usable (an interval not positive or longer than four
  /// days, a coordinate that is not a finite number): nothing else is set.
  bool Failed = false;
};

/// The sky details of the local day Day, whose previous local day is Previous, for the
/// observer at Latitude (north) and Longitude (WEST). Sun and Moon are SunDay's and
/// MoonDay's results for the same day and place (their rise, transit and set instants
/// are where the azimuths and altitudes are taken).
TSkyDay SkyDay(TDayInterval Day, TDayInterval Previous, Real Latitude, Real Longitude,
               const TBodyDay& Sun, const TBodyDay& Moon);

/// The day length alone, minutes (0 for an unusable day).
Real DayLengthMinutes(TDayInterval Day, Real Latitude, Real Longitude);

/// The eight phase names, in the order of the lunation.
enum class TPhaseName : std::uint8_t {
  NewMoon = 0,
  WaxingCrescent,
  FirstQuarter,
  WaxingGibbous,
  FullMoon,
  WaningGibbous,
  LastQuarter,
  WaningCrescent,
};
/// "new moon", "waxing crescent", "first quarter", "waxing gibbous", "full moon",
/// "waning gibbous", "last quarter", "waning crescent".
const char* PhaseNameText(TPhaseName Name);
/// The phase name at the universal instant UT whose local day is Day: the true phase
/// (MoonPhases.h) whose instant lies in the day, if one does; otherwise by the quarter
/// (0-90-180-270 degrees) the moon's apparent ecliptic longitude minus the sun's is in.
TPhaseName PhaseNameAt(TDateTime UT, TDayInterval Day);

/// A full moon nearer than this (centre to centre) is called a supermoon here: the word
/// is informal, this is the definition used. Kilometres.
inline constexpr Real kSupermoonDistanceKm = 360000;
/// Whether the day's true full moon is a supermoon; empty when the day holds none.
std::optional<bool> Supermoon(TDayInterval Day);

struct TSkyNow {
  THorizontalPlace Sun, Moon;
  /// Days since the last true new moon before the instant (MoonAge.h); 0 where none.
  Real MoonAgeDays = 0;
  TPhaseName PhaseName = TPhaseName::NewMoon;
  /// The next four true phases after the instant, in time order.
  std::vector<TMoonPhase> NextPhases;
  /// The first perigee and the first apogee after the instant (LunarApsis.h).
  TLunarApsis NextPerigee, NextApogee;
};
/// The figures of the universal instant UT, whose local day is Day, for the observer at
/// Latitude (north) and Longitude (WEST).
TSkyNow SkyAt(TDateTime UT, TDayInterval Day, Real Latitude, Real Longitude);

}  // namespace Precise
