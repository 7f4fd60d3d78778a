#include "MyMath.h"

#include <cmath>

namespace MyMath {
namespace {
constexpr Real kPi = 3.141592653589793238462643383279502884L;
}

Real Tan(Real X) {
  return std::sin(X) / std::cos(X);
}

Real ArcTan2(Real Y, Real X) {
  // The quotient form divides by X; at X = 0 the limit is taken instead.
  if (X == 0)
    return Y > 0 ? kPi / 2 : (Y < 0 ? -kPi / 2 : 0);
  // Deliberately not atan2: a third-quadrant direction comes out in (pi, 3pi/2).
  Real r = std::atan(Y / X);
  if (X < 0)
    r += kPi;
  return r;
}

Real ArcSin(Real X) {
  // At exactly +-1 the quotient form divides by zero; the limits are returned.
  if (X == 1)
    return kPi / 2;
  if (X == -1)
    return -kPi / 2;
  return std::atan(X / std::sqrt(1 - X * X));
}

Real ArcCos(Real X) {
  return kPi / 2 - ArcSin(X);
}

}  // namespace MyMath
