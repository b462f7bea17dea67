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
// The stored results are round24(E) (the reference) and round24(D) (fast);
// they agree when no midpoint between two floats lies between D and E.
// Rounding: b, the 24-bit value of D, comes from D's bits: add half a float
// spacing (bit 28 of the significand), clear the 29 bits below. That rounds
// ties away from zero, not to even, but neither test below passes a tie, so
// wherever they pass b = round24(D).
// x' test. Let g = 2^floor(log2 |D|). Floats of D's binade lie g * 2^-23
// apart, so the midpoints on either side of b are at least g * 2^-24 - |D - b|
// away from D; the one exception, b = g (D rounded down to a power of two),
// has the midpoint below b only g * 2^-25 below it, which is still more than
// |E - D| when 2 |E - D| < g * 2^-24. So |D - b| + 2 |E - D| < g * 2^-24
// suffices, and with |D| < 2g, 2 |E - D| < 2^-50 + 2^-50 g, it suffices that
//     |D - b| < g (2^-24 - 2^-50) - 2^-50.
// The code tests |D - b| < fl(g * kCheckScale - kCheckSlack): g * kCheckScale
// is exact, and the one rounding of the subtraction is covered by using
// kCheckSlack = 2^-49 instead of 2^-50 (valid while g <= 2^27). D - b is
// exact when b is a normal float (it is then within a factor 2 of D). When D
// is 0 or below the smallest normal float, g * kCheckScale is below the
// slack: the tolerance is negative and the step is never proven.
// y' test, for the animation's c (0.5 <= |im| < 1). A nonzero T has
// |T| >= 2^-51: were it smaller, |2xy| > 0.49 would make |x|, |y| > 1/8, so
// x and y are multiples of 2^-26, 2xy of 2^-51, and T too (im is a multiple of
// 2^-24). So D is 0 or at least 2^-51, and |E - D| <= 2^-52 |D| is at most 2
// units in the last place of D. Within D's binade the midpoints are where the
// 29 low bits of the significand read 2^28 (those of the binade below or
// above lie more than 2^27 units beyond its edges); the test asks that these
// bits be more than kMidpointMargin = 4 units away from 2^28.
// Steps that fail a test are settled with the extended reference arithmetic.
#include <cstdint>

namespace engine {

// Rounding to 24 bits on the bit pattern: add kHalfSpacing, clear kBelowFloat.
constexpr std::uint64_t kHalfSpacing = std::uint64_t{1} << 28;
constexpr std::uint64_t kBelowFloat = (std::uint64_t{1} << 29) - 1;
// The y' test: ((bits + kMidpointOffset) & kBelowFloat) < kMidpointLimit, that
// is, the low bits are not within kMidpointMargin of 2^28.
constexpr std::uint64_t kMidpointMargin = 4;
constexpr std::uint64_t kMidpointOffset = (std::uint64_t{1} << 29) + kHalfSpacing - (kMidpointMargin + 1);
constexpr std::uint64_t kMidpointLimit = (std::uint64_t{1} << 29) - 2 * kMidpointMargin - 1;
constexpr double kCheckScale = 0x1p-24 - 0x1p-50;
constexpr double kCheckSlack = 0x1p-49;
// The exponent field of a double: D & kExponentMask is g above.
constexpr std::uint64_t kExponentMask = 0x7FF0000000000000u;
// The largest float that still counts as inside the box (bit pattern
// 3FB33333), squared: exact in double, and |v| > 1.4 exactly when
// v * v > kInsideLimitSquared.
constexpr double kInsideLimit = 1.39999997615814208984375;
constexpr double kInsideLimitSquared = kInsideLimit * kInsideLimit;

// Whether c suits the y' test (every c of the animation does).
inline bool FastStepHandles(float im) { return (im >= 0.5f && im < 1.0f) || (im <= -0.5f && im > -1.0f); }

// One step of the map as the vector kernels do it: the double step, proven
// or settled. Returns false when the step had to be settled exactly. Needs
// FastStepHandles(im).
bool CheckedStep(float x, float y, float re, float im, float& nx, float& ny);

// The extended step for one lane of a vector kernel: inputs and outputs are
// floats held in doubles. Sets the x87 precision itself, so any thread may
// call it.
void SettleStep(double x, double y, float re, float im, double& nx, double& ny);

}  // namespace engine
