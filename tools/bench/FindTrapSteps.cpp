// Searches for single steps of the map where plain double arithmetic stores a
// different float than the extended reference: the steps the fast kernels
// must catch. Prints them as table rows for tests/engine/StepTrapsTest.cpp.
//
//   veltrane-find-steps [cases per kind]
//
// Kinds:
//   cancel-x  x*x - y*y is close to -c.re, so x' is tiny and the rounding of
//             the difference (about 2^-54) is large next to it;
//   round2-y  (2x)*y + c.im lies within a double's rounding of a midpoint
//             between two floats: the double lands on the midpoint and ties
//             to even, the extended sum stays on one side;
//   round2-x  the same for x*x - y*y + c.re, with y small enough that y*y
//             has bits below the double's precision.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cstdint>
#include <random>

#include "engine/Animation.h"
#include "engine/Reference.h"
#include "engine/X87Precision.h"

namespace {

struct Found {
    int wanted;
    int count = 0;
};

engine::JuliaParams ParamOfPhase(int phase) {
    engine::Animation animation;
    animation.InitAnimation(1, 1);
    engine::FramePicture frame(1, 1);
    animation.FramePhase = phase - 1;
    animation.RenderFrame(frame);
    return {animation.ParamRe, animation.ParamIm};
}

void PlainDoubleStep(float x, float y, engine::JuliaParams c, float& nx, float& ny) {
    const double dx = x, dy = y;
    nx = static_cast<float>((dx * dx - dy * dy) + c.re);
    ny = static_cast<float>((dx + dx) * dy + c.im);
}

// Prints the step if plain double and the reference disagree.
bool Report(const char* kind, float x, float y, engine::JuliaParams c, Found& found) {
    if (found.count >= found.wanted || std::fabs(x) > 1.5f || std::fabs(y) > 1.5f) return false;
    float rx, ry, dx, dy;
    engine::ReferenceStep(x, y, c, rx, ry);
    PlainDoubleStep(x, y, c, dx, dy);
    if (std::memcmp(&rx, &dx, 4) == 0 && std::memcmp(&ry, &dy, 4) == 0) return false;
    std::printf("    {\"%s\", %a, %a, %a, %a},  // reference %a %a, plain double %a %a\n", kind, x, y, c.re, c.im, rx,
                ry, dx, dy);
    ++found.count;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const int wanted = argc > 1 ? std::atoi(argv[1]) : 4;
    engine::X87ExtendedPrecision extended;
    std::mt19937_64 random(20240521);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::uniform_int_distribution<int> phases(0, engine::kPhaseCount - 1);

    Found cancel{wanted};
    while (cancel.count < cancel.wanted) {
        const engine::JuliaParams c = ParamOfPhase(phases(random));
        const float y = static_cast<float>(unit(random) * 1.2);
        const float x = static_cast<float>(std::sqrt(static_cast<double>(y) * y - c.re));
        for (float candidate = x, k = 0; k < 4; ++k, candidate = std::nextafter(candidate, 2.0f))
            Report("cancel-x", (random() & 1) ? candidate : -candidate, (random() & 1) ? y : -y, c, cancel);
    }

    // (2x) y = 2^e (1 + h) with |h| tiny: the sum with c.im (in [0.5, 1), float
    // spacing 2^-24) sits just off the midpoint im + 2^-25 when 2^e = 2^-25.
    Found roundY{wanted};
    while (roundY.count < roundY.wanted) {
        const engine::JuliaParams c = ParamOfPhase(phases(random));
        const float x = static_cast<float>(1.0 + unit(random) * 0.5);
        const float y = static_cast<float>(0x1p-26 / x);
        const double offset = 2.0 * x * static_cast<double>(y) - 0x1p-25;
        if (offset != 0 && std::fabs(offset) < 0x1p-54) Report("round2-y", x, y, c, roundY);
    }

    // x*x - y*y + c.re with x = X 2^-24 near 0.75 and y = Y 2^-28 near 2^-4.5:
    // the exact value has bits down to 2^-56, two below a double's for a
    // result in [0.25, 0.5), whose float midpoints are odd multiples of 2^-26.
    // In units of 2^-56 the value is X^2 2^8 - Y^2 + re 2^56; it traps when
    // that is an odd multiple of 2^30, plus or minus 1.
    Found roundX{wanted};
    std::uniform_int_distribution<std::int64_t> xs(0xAC0000, 0xD40000), ys(1 << 23, (1 << 24) - 1);
    while (roundX.count < roundX.wanted) {
        const engine::JuliaParams c = ParamOfPhase(phases(random));
        const std::int64_t re = static_cast<std::int64_t>(std::ldexp(static_cast<double>(c.re), 56));
        const std::int64_t X = xs(random);
        const std::int64_t base = X * X * 256 + re;
        const std::int64_t start = ys(random);
        for (std::int64_t Y = start; Y < start + (1 << 20) && Y < (1 << 24); ++Y) {
            const std::int64_t r = (base - Y * Y) & ((std::int64_t{1} << 31) - 1);
            if (r == (std::int64_t{1} << 30) + 1 || r == (std::int64_t{1} << 30) - 1)
                Report("round2-x", static_cast<float>(std::ldexp(static_cast<double>(X), -24)),
                       static_cast<float>(std::ldexp(static_cast<double>(Y), -28)), c, roundX);
        }
    }
    return 0;
}
