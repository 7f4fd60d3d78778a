#pragma once
// Internal to orvana_astro: the degree trigonometry of the hot paths on the x87
// unit. Same formulas as the public SinD/CosD (reduce to one turn, to radians,
// sine and cosine) with a cheaper exact reduction and the x87 instructions, which
// are correct to about 1e-19 absolute on [-pi, pi]. Everything stays 80-bit.
#include <cfenv>
#include <cmath>
#include <limits>

#include "AstroTypes.h"

namespace TimeFunc {
Real NormalizeAngle(Real A);
}

namespace TimeFunc::Fast {

constexpr Real kPi = 3.141592653589793238462643383279502884L;
constexpr Real kRadPerDeg = kPi / 180;
constexpr Real kDegPerRad = 180 / kPi;

/// A unit vector: sine and cosine of one angle.
struct SinCos {
  Real s;
  Real c;
};

/// Angle addition: (a + b).
inline SinCos operator*(const SinCos& a, const SinCos& b) {
  return {a.s * b.c + a.c * b.s, a.c * b.c - a.s * b.s};
}
/// The negated angle.
inline SinCos conj(const SinCos& a) { return {-a.s, a.c}; }

inline SinCos fsincos(Real x) {
  Real s, c;
  asm("fsincos" : "=t"(c), "=u"(s) : "0"(x));
  return {s, c};
}

/// The x87 partial arctangent: the angle of (x, y), in (-pi, pi].
inline Real fpatan(Real y, Real x) {
  Real r;
  asm("fpatan" : "=t"(r) : "0"(x), "u"(y) : "st(1)");
  return r;
}

/// Rounds to the nearest whole number, halves to even (the current rounding mode),
/// for |q| < 2^62: adding and removing 1.5 * 2^63 leaves no fraction bits.
inline Real roundToWhole(Real q) {
  constexpr Real kMagic = 13835058055282163712.0L;  // 1.5 * 2^63
  return (q + kMagic) - kMagic;  // not folded: the build never allows unsafe math
}

/// Below this magnitude the whole number of turns fits the 32-bit integer of
/// NormalizeAngle with a wide margin; above it (and for NaN) the exact routine runs,
/// raising FE_INVALID where it does.
constexpr Real kFastReductionLimit = 274877906944.0L;  // 2^38 degrees

/// A - 360 k for the nearest k: exact (both terms are multiples of A's last place),
/// in [-180, 180] up to the rounding of A / 360.
inline Real reduceHalfTurn(Real A) {
  const Real k = roundToWhole(A * (Real(1) / 360));
  return A - 360 * k;
}

/// Sine and cosine of an angle in degrees.
inline SinCos sincosDeg(Real A) {
  if (!(std::fabs(A) < kFastReductionLimit)) [[unlikely]]
    return fsincos(NormalizeAngle(A) * kRadPerDeg);
  return fsincos(reduceHalfTurn(A) * kRadPerDeg);
}

/// NormalizeAngle's result, [0, 360), by the cheaper exact reduction.
inline Real normalizeDeg(Real A) {
  if (!(std::fabs(A) < kFastReductionLimit)) [[unlikely]]
    return NormalizeAngle(A);
  Real r = reduceHalfTurn(A);
  while (r < 0)
    r += 360;
  return r;
}

/// arctan X in degrees.
inline Real atanDeg(Real X) { return fpatan(X, 1) * kDegPerRad; }

/// ArcSinD: arctan(X / sqrt(1 - X^2)) with the limits at +-1.
inline Real asinDeg(Real X) {
  if (X == 1)
    return (kPi / 2) * 180 / kPi;  // the limits, as MyMath::ArcSin gives them
  if (X == -1)
    return (-kPi / 2) * 180 / kPi;
  return fpatan(X / std::sqrt(1 - X * X), 1) * kDegPerRad;
}

/// ArcTan2D: arctan(Y / X), plus 180 when X < 0; the limits at X = 0.
inline Real atan2Deg(Real Y, Real X) {
  if (X == 0)
    return Y > 0 ? (kPi / 2) * 180 / kPi : (Y < 0 ? (-kPi / 2) * 180 / kPi : 0);
  Real r = fpatan(Y / X, 1);
  if (X < 0)
    r += kPi;
  return r * kDegPerRad;
}

}  // namespace TimeFunc::Fast
