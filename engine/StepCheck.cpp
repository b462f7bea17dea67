#include "engine/StepCheck.h"

#include <cmath>

#include "engine/BitCast.h"
#include "engine/Reference.h"
#include "engine/X87Precision.h"

namespace engine {

namespace {

// d rounded to 24 bits in b; whether the low bits of d are far enough from
// the midpoint (round is kRoundX or kRoundY, window the matching kWindow).
bool RoundedFar(double d, std::uint64_t round, std::uint64_t window, double& b) {
    const std::uint64_t a = BitCast<std::uint64_t>(d) + round;
    b = BitCast<double>(a & ~kBelowFloat);
    return (a & window) != 0;
}

}  // namespace

bool CheckedStep(float x, float y, float re, float im, float& nx, float& ny) {
    const double dx = x, dy = y;
    const double rx = (dx * dx - dy * dy) + re;
    const double ry = (dx + dx) * dy + im;
    double bx, by;
    const bool farX = RoundedFar(rx, kRoundX, kWindowX, bx), farY = RoundedFar(ry, kRoundY, kWindowY, by);
    if (std::fabs(rx) >= kSmallestProvenX && farX && farY) {
        nx = static_cast<float>(bx);
        ny = static_cast<float>(by);
        return true;
    }
    X87ExtendedPrecision extended;
    ReferenceStep(x, y, JuliaParams{re, im}, nx, ny);
    return false;
}

void SettleStep(double x, double y, float re, float im, double& nx, double& ny) {
    X87ExtendedPrecision extended;
    float fx, fy;
    ReferenceStep(static_cast<float>(x), static_cast<float>(y), JuliaParams{re, im}, fx, fy);
    nx = fx;
    ny = fy;
}

}  // namespace engine
