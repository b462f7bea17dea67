#include "engine/FirstStep.h"

#include <algorithm>
#include <cmath>

#include "engine/EscapeValues.h"

namespace engine {

namespace {

// The first step is x' = x x - y y + re, y' = 2 x y + im; the reference
// rounds it to floats (an error below 2^-21 here) and leaves the box when
// |x'| or |y'| exceeds the box's 1.4. So a pixel whose exact x' or y' is beyond
// kCertainlyOut leaves it for sure. The margin dwarfs both that rounding and
// the rounding of the bounds below (the x bounds move by at least
// margin / 3 > 1e-5, while their computed values are off by less than 1e-7).
static_assert(static_cast<double>(kBox) == 1.4, "the box in double is 1.4");
constexpr double kCertainlyOut = static_cast<double>(kBox) + 1e-4;

}  // namespace

CandidateColumns FirstStepCandidates(double y, const double* columnX, int firstColumn, int lastColumn, float re,
                                     float im) {
    CandidateColumns result{0, {0, 0}, {0, 0}};
    // |y'| < limit: x between the two roots of 2 x y + im = +-limit.
    double lo = -HUGE_VAL, hi = HUGE_VAL;
    if (y != 0) {
        const double a = (-kCertainlyOut - im) / (2 * y), b = (kCertainlyOut - im) / (2 * y);
        lo = std::min(a, b);
        hi = std::max(a, b);
    } else if (std::fabs(static_cast<double>(im)) >= kCertainlyOut) {
        return result;
    }
    // |x'| < limit: inner^2 < x x < outer^2, with inner^2 = y y - re - limit.
    const double outer2 = y * y - re + kCertainlyOut, inner2 = y * y - re - kCertainlyOut;
    if (outer2 <= 0) return result;
    const double outer = std::sqrt(outer2);
    lo = std::max(lo, -outer);
    hi = std::min(hi, outer);
    double bounds[2][2] = {{lo, hi}, {0, -1}};
    if (inner2 > 0) {
        const double inner = std::sqrt(inner2);
        bounds[0][1] = std::min(hi, -inner);
        bounds[1][0] = std::max(lo, inner);
        bounds[1][1] = hi;
    }
    const double* const begin = columnX + firstColumn;
    const double* const end = columnX + lastColumn;
    for (const auto& b : bounds) {
        if (b[0] > b[1]) continue;
        const int first = static_cast<int>(std::lower_bound(begin, end, b[0]) - columnX);
        const int last = static_cast<int>(std::upper_bound(begin, end, b[1]) - columnX);
        if (first < last) {
            result.first[result.count] = first;
            result.last[result.count] = last;
            ++result.count;
        }
    }
    return result;
}

}  // namespace engine
