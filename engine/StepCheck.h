#pragma once
// The fast step in double precision, and the test that proves it equal to the
// extended-precision step, so that only the rare unproven steps need the x87.
//
// Why the proven fast step is exact. Let x, y, c.re, c.im be floats with
// |x|, |y| <= 1.5 (every live orbit point: start points lie in [-1.5, 1.5),
// later points have passed the |.| <= 1.4 test), |re| <= 7/32 and
// 1/2 <= |im| < 1 (every c of the animation). Then xx = x*x, yy = y*y and
// p = (2x)*y have at most 48 significant bits and are exact in double and in
// extended, and s = xx - yy has |s| <= 2.25.
//   x': T = s + re (exact real). Double: D = fl53(fl53(s) + re), so
//       |D - T| <= 2^-53 (|s| + |D|); extended: E = fl64(fl64(s) + re), so
//       |E - T| <= 2^-64 (|s| + |E|). Together |E - D| < 2^-52.99 (|s| + |D|).
//   y': T = p + im, D = fl53(T), E = fl64(T): |E - D| < 2^-52.99 |D|.
// The stored results are round24(E) (the reference) and round24(D) (fast).
// Let g = 2^floor(log2 |D|) and count in units u = g 2^-52 of D's last place.
// In D's binade the floats lie 2^29 units apart and the midpoints between
// them are where the 29 low bits of D's significand read 2^28; every other
// midpoint is at least 2^27 units away (past a power of two the spacing only
// halves). So if those low bits are at least M units from 2^28 and
// |E - D| < M units, no midpoint lies between D and E and both round to the
// same float, the one D rounds to.
//   y' (M = 8): a nonzero T has |T| >= 2^-51: were it smaller, |2xy| > 0.49
//       would make |x|, |y| > 1/8, so x and y are multiples of 2^-26, 2xy of
//       2^-51, and T too (im is a multiple of 2^-24). So D is 0 (then T, E
//       and D are all +0) or normal, and |E - D| < 2^-52.99 * 2g < 2 units.
//   x' (M = 2^13), when |D| >= 2^-16: if |D| >= 2^-6, |E - D| < 2^-52.99 *
//       4.76 < 2^7.3 units (|s| <= 2.25, |D| < 2.5). If |D| < 2^-6, then
//       |s| <= |T| + |re| < 1/4, so fl53(s) and fl64(s) are off by at most
//       2^-56 and 2^-67 (half their last place below 1/4), and |E - D| <
//       2^-56 (1 + 2^-11) + 2^-52.99 |D| < 2^12 + 5 units (g >= 2^-16).
//       Steps with |D| < 2^-16 (cancellation, and 0) are never proven.
// Rounding and test share one integer addition: a = bits(D) + 2^28 + M,
// then b = a with the 29 low bits cleared, and the low bits of D are within
// M of 2^28 exactly when the bits 28..log2(2M) of a are all zero. Where they
// are not, b is D rounded to nearest (no tie is possible), carried into the
// exponent when D rounds up to a power of two.
// Steps that fail a test are settled with the extended reference arithmetic.
#include <cstdint>

#include "engine/EscapeValues.h"

namespace engine {

// The 29 bits of a double's significand below a float's.
constexpr std::uint64_t kBelowFloat = (std::uint64_t{1} << 29) - 1;
// a = bits + kRound*, b = a & ~kBelowFloat; the step is proven when
// a & kWindow* is not zero.
constexpr std::uint64_t kRoundX = (std::uint64_t{1} << 28) + (std::uint64_t{1} << 13);
constexpr std::uint64_t kWindowX = kBelowFloat & ~((std::uint64_t{1} << 14) - 1);
constexpr std::uint64_t kRoundY = (std::uint64_t{1} << 28) + (std::uint64_t{1} << 3);
constexpr std::uint64_t kWindowY = kBelowFloat & ~((std::uint64_t{1} << 4) - 1);
// x' is only proven when |x'| >= kSmallestProvenX.
constexpr double kSmallestProvenX = 0x1p-16;
// The largest float that still counts as inside the box (bit pattern
// 3FB33333), squared: exact in double, and |v| > 1.4 exactly when
// v * v > kInsideLimitSquared.
constexpr double kInsideLimit = 1.39999997615814208984375;
constexpr double kInsideLimitSquared = kInsideLimit * kInsideLimit;
static_assert(kInsideLimit <= kBox && kInsideLimit + 0x1p-23 > kBox, "the last float inside the box");

// Whether c suits the tests above (every c of the animation does).
inline bool FastStepHandles(float re, float im) {
    return re >= -0.21875f && re <= 0.21875f && ((im >= 0.5f && im < 1.0f) || (im <= -0.5f && im > -1.0f));
}

// One step of the map as the vector kernels do it: the double step, proven
// or settled. Returns false when the step had to be settled exactly. Needs
// FastStepHandles(re, im).
bool CheckedStep(float x, float y, float re, float im, float& nx, float& ny);

// The extended step for one lane of a vector kernel: inputs and outputs are
// floats held in doubles. Sets the x87 precision itself, so any thread may
// call it.
void SettleStep(double x, double y, float re, float im, double& nx, double& ny);

}  // namespace engine
