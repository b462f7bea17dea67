#include "engine/StepCheck.h"

#include <cmath>
#include <cstring>

#include "engine/Reference.h"
#include "engine/X87Precision.h"

namespace engine {

namespace {

std::uint64_t BitsOf(double d) {
    std::uint64_t bits;
    std::memcpy(&bits, &d, sizeof bits);
    return bits;
}

double DoubleOf(std::uint64_t bits) {
    double d;
    std::memcpy(&d, &bits, sizeof d);
    return d;
}

// d rounded to 24 bits, ties away from zero.
double Rounded(double d) { return DoubleOf((BitsOf(d) + kHalfSpacing) & ~kBelowFloat); }

// The x' test: |d - b| < g * kCheckScale - kCheckSlack.
bool ProvenX(double d, double b) {
    return std::fabs(d - b) < DoubleOf(BitsOf(d) & kExponentMask) * kCheckScale - kCheckSlack;
}

// The y' test: d's low bits are not near a midpoint.
bool ProvenY(double d) { return ((BitsOf(d) + kMidpointOffset) & kBelowFloat) < kMidpointLimit; }

}  // namespace

bool CheckedStep(float x, float y, float re, float im, float& nx, float& ny) {
    const double dx = x, dy = y;
    const double rx = (dx * dx - dy * dy) + re;
    const double ry = (dx + dx) * dy + im;
    const double bx = Rounded(rx), by = Rounded(ry);
    if (ProvenX(rx, bx) && ProvenY(ry)) {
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
