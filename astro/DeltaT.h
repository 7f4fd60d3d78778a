#pragma once
// Delta T = TT - UT, the difference between dynamical (terrestrial) time and
// universal time, in seconds.
//
// Source: F. Espenak and J. Meeus, "Polynomial Expressions for Delta T", Five
// Millennium Canon of Solar Eclipses (NASA/TP-2006-214141, 2006), the piecewise
// polynomials in the decimal year y, with y = 2000.0 at 2000-01-15 12h UT and years of
// 365.24217 days. Range: the polynomials cover -500 .. 2150; outside it the long-term
// parabola -20 + 32 u^2, u = (y - 1820) / 100, is used (so the value is defined for every
// date, with an uncertainty that grows to hours before -500 and minutes by 2500).
// From 2050 to 2150 the parabola carries the term -0.5628 (2150 - y) joining it to the
// 2005..2050 polynomial. This is also the default Delta T of Astronomy Engine.
//
// Date-time values are days since 1899-12-30 0h (see AstroTypes.h).
#include "AstroTypes.h"

namespace Precise {

/// TT - UT in seconds at the universal instant UT.
Real DeltaTSeconds(TDateTime UT);
/// The dynamical instant of the universal instant UT: UT + Delta T.
TDateTime TTFromUT(TDateTime UT);
/// The universal instant of the dynamical instant TT (Delta T taken at that universal
/// instant, found by fixed-point steps; Delta T changes by far less than a second per
/// day, so two steps settle it).
TDateTime UTFromTT(TDateTime TT);

}  // namespace Precise
