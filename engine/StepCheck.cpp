#include "engine/StepCheck.h"

#include <cmath>
#include <cstring>

#include "engine/Reference.h"
#include "engine/X87Precision.h"

namespace engine {

namespace {

// A nearest 24-bit value of d.
double Split(double d) {
    const double s = d * kSplitFactor;
    return s - (s - d);
}

// |d - b| < g * kCheckScale - kCheckSlack, with b = Split(d) and g the power
// of two of d's binade.
bool Proven(double d, double b) {
    std::uint64_t bits;
    std::memcpy(&bits, &d, sizeof bits);
    bits &= kExponentMask;
    double g;
    std::memcpy(&g, &bits, sizeof g);
    return std::fabs(d - b) < g * kCheckScale - kCheckSlack;
}

}  // namespace

bool CheckedStep(float x, float y, float re, float im, float& nx, float& ny) {
    const double dx = x, dy = y;
    const double rx = (dx * dx - dy * dy) + re;
    const double ry = (dx + dx) * dy + im;
    const double bx = Split(rx), by = Split(ry);
    if (Proven(rx, bx) && Proven(ry, by)) {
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
