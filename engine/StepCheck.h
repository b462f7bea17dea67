#pragma once
// The fast step in double precision, and the test that proves it equal to the
// extended-precision step, so that only the rare unproven steps need the x87.
//
// Why the proven fast step is exact. Let x, y, c.re, c.im be floats with
// |x|, |y| <= 1.5 (every live orbit point: start points lie in [-1.5, 1.5),
// later points have passed the |.| <= 1.4 test). Then xx = x*x, yy = y*y and
// p = (2x)*y have at most 48 significant bits and are exact in double and in
// extended, and |xx - yy| <= 2.25.
//   x': T = xx - yy + re (exact real). Double: D = fl53(fl53(xx - yy) + re),
//       so |D - T| <= 2^-53 |xx - yy| + 2^-53 (1 + 2^-52) |D|: the first term
//       is the rounding of the difference, which cancellation against re
//       does not shrink. Extended: E = fl64(fl64(xx - yy) + re), likewise
//       with 2^-64. Together |E - D| <= 2^-51 + 2^-52 |D|.
//   y': T = p + im, D = fl53(T), E = fl64(T): |E - D| <= 2^-52 |D|.
// The stored results are round24(E) (the reference) and round24(D) (fast).
// Let b = round24(D) and g = 2^floor(log2 |D|). Floats of D's binade lie
// g * 2^-23 apart, so the midpoints on either side of b are at least
// g * 2^-24 - |D - b| away from D; the one exception, b = g (D rounded down to
// a power of two), has the midpoint below b only g * 2^-25 below it, which is
// still more than |E - D| when 2 |E - D| < g * 2^-24. So
//     |D - b| + 2 |E - D| < g * 2^-24
// puts D and E strictly inside the same rounding interval: round24(E) = b.
// With |D| < 2g, 2 |E - D| < 2^-50 + 2^-50 g, and it suffices that
//     |D - b| < g (2^-24 - 2^-50) - 2^-50.
// The kernels get b by Veltkamp's splitting, s = D * (2^29 + 1) and
// b = s - (s - D), which is a nearest 24-bit value of D; it can differ from
// round24(D) only at a tie, where |D - b| is half a spacing and the test fails.
// The code tests |D - b| < fl(g * kCheckScale - kCheckSlack): g * kCheckScale
// is exact, and the one rounding of the subtraction is covered by using
// kCheckSlack = 2^-49 instead of 2^-50 (valid while g <= 2^27). D - b is
// exact when b is a normal float (it is then within a factor 2 of D). When D
// is 0 or below the smallest normal float, g * kCheckScale is below the
// slack: the tolerance is negative and the step is never proven. Steps that fail the test are settled with the extended
// reference arithmetic.
#include <cstdint>

namespace engine {

constexpr double kSplitFactor = 0x1p29 + 1;
constexpr double kCheckScale = 0x1p-24 - 0x1p-50;
constexpr double kCheckSlack = 0x1p-49;
// The exponent field of a double: D & kExponentMask is g above.
constexpr std::uint64_t kExponentMask = 0x7FF0000000000000u;
// The largest float that still counts as inside the box (bit pattern
// 3FB33333), squared: exact in double, and |v| > 1.4 exactly when
// v * v > kInsideLimitSquared.
constexpr double kInsideLimit = 1.39999997615814208984375;
constexpr double kInsideLimitSquared = kInsideLimit * kInsideLimit;

// One step of the map as the vector kernels do it: the double step, proven
// or settled. Returns false when the step had to be settled exactly.
bool CheckedStep(float x, float y, float re, float im, float& nx, float& ny);

// The extended step for one lane of a vector kernel: inputs and outputs are
// floats held in doubles. Sets the x87 precision itself, so any thread may
// call it.
void SettleStep(double x, double y, float re, float im, double& nx, double& ny);

}  // namespace engine
