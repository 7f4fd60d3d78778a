#pragma once
// Plain evaluation of the library's formulas, for the agreement test only (see
// ReferenceAstro.cpp). Same names and units as TimeFunc.
#include "TimeFunc.h"

namespace Reference {

Real NormalizeAngle(Real A);
Real SinD(Real A);
Real CosD(Real A);
Real TanD(Real A);
Real ArcTan2D(Real Y, Real X);
Real ArcSinD(Real X);
Real ArcCosD(Real X);
Real ArcTanD(Real X);
Real DateTimeToJD(TDateTime Value);
TDateTime JDToDateTime(Real JD);
Real SiderealTime(TDateTime Value);
void ApparentEquatorial(TimeFunc::TBodyPosition& P, TDateTime Date);
void SunPosition(TimeFunc::TBodyPosition& P, TDateTime Date);
Real SunDistance(TDateTime Date);
void MoonPosition(TimeFunc::TBodyPosition& P, TDateTime Date);
void TopocentricCorrection(TimeFunc::TBodyPosition& P, TDateTime Date, Real Latitude,
                           Real Longitude, Real Height);
Real MoonDistance(TDateTime Date);
Real LunarPhaseAngle(TDateTime Date);
Real MoonIllumination(TDateTime Date);
Real InterpolateAngle(Real Y1, Real Y2, Real Y3, Real N);
/// Recomputes every position for its one event, as the formulas do.
TDateTime RiseTransitSet(bool IsSun, int Event, TDateTime Date, Real Latitude, Real Longitude);

}  // namespace Reference
