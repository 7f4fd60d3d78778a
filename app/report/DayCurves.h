#pragma once
// The sun's and the moon's paths through one local day, as the Almanac window draws
// them: each body's height above its rise/set horizon (Precise::HorizonClearance: the
// sun's centre above -0.8333 degrees, the moon's upper limb above -34'), so that a curve
// crosses zero exactly at the day's rise and set; and the universal instants of the
// local clock's whole hours, for the time axis.
//
// Date-time values are days since 1899-12-30 0h. Latitude north-positive, longitude
// WEST-positive, degrees.
#include <cstdint>
#include <vector>

#include <AstroTypes.h>
#include <PreciseAlmanac.h>
#include <PreciseDay.h>

namespace Report {

struct TCurvePoint {
  TDateTime UT = 0;
  Real HeightDeg = 0;  ///< degrees above the body's rise/set horizon
};

struct THourTick {
  TDateTime UT = 0;
  int Hour = 0;  ///< the local clock's hour 0..23 that starts then
};

struct TDayCurves {
  Precise::TDayInterval Day;  ///< the local day in universal time
  std::vector<TCurvePoint> Sun, Moon;
  std::vector<THourTick> Hours;  ///< in time order; a skipped hour is missing
};

/// The paths of the local day DaySerial, Samples + 1 points each from the day's start
/// to its end (Samples at least 2). The default, one point every 10 minutes, draws the
/// curves within a tenth of a pixel of the true path across a 1920-pixel chart (the
/// chords' sagitta on a curve of 60 degrees' amplitude) and crosses the horizon
/// within seconds of the rise and set; each point costs a precise position of each
/// body, the most of what the chart takes to make.
TDayCurves DayCurvesOf(std::int32_t DaySerial, Real Latitude, Real Longitude,
                       const VelCal::TLocalTimeRule& Rule, int Samples = 144);

}  // namespace Report
