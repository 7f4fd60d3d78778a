#pragma once
// Inverse trigonometry in radians with the conventions the rest of the library
// relies on.
#include "AstroTypes.h"

namespace MyMath {

/// sin x / cos x, x in radians.
Real Tan(Real X);
/// arctan(Y / X), plus pi when X < 0: the result lies in (-pi/2, 3pi/2), so the
/// third quadrant comes out between pi and 3pi/2. X = 0 gives +-pi/2 by the sign of Y
/// (0 for Y = 0).
Real ArcTan2(Real Y, Real X);
/// arctan(X / sqrt(1 - X^2)), in (-pi/2, pi/2); +-1 give +-pi/2.
Real ArcSin(Real X);
/// pi/2 - ArcSin(X), in (0, pi); 1 gives 0 and -1 gives pi.
Real ArcCos(Real X);

}  // namespace MyMath
