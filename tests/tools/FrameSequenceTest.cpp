#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "../engine/IndependentJulia.h"
#include "engine/Animation.h"
#include "engine/X87Precision.h"
#include "tools/render/FrameSequence.h"

using namespace render;

namespace {

// The picture's pixels without row padding, blue-green-red, rows top first.
std::vector<std::uint8_t> Pixels(const engine::FramePicture& picture) {
    std::vector<std::uint8_t> px;
    for (int r = 0; r < picture.Height(); ++r)
        px.insert(px.end(), picture.ScanLine(r), picture.ScanLine(r) + 3 * picture.Width());
    return px;
}

// Starting at frame `first` must give frame `first` of a fresh animation:
// the independent picture of phase first mod 160, then the frames after it.
TEST(StartAnimationAt, DrawsTheWantedFramesWithoutSteppingThroughTheEarlierOnes) {
    engine::X87ExtendedPrecision extended;  // for the independent computation
    const int w = 19, h = 11;
    const std::int64_t starts[] = {1, 2, 80, 159, 160, 161, 320, 1000, 2147483647};
    for (std::int64_t first : starts) {
        SCOPED_TRACE(first);
        engine::Animation animation;
        StartAnimationAt(animation, FrameSize{w, h}, first);
        engine::FramePicture picture(w, h);
        for (std::int64_t k = first; k < first + 3; ++k) {
            animation.RenderFrame(picture);
            const int phase = static_cast<int>(k % 160);
            ASSERT_EQ(animation.FramePhase, phase) << "frame " << k;
            ASSERT_EQ(Pixels(picture), independent::Picture(w, h, phase)) << "frame " << k;
        }
    }
}

// Iterations an independent reading of the rules performs for a frame:
// every computed point (rows 0 to (h-1)/2) until it leaves the box, 145 at most.
std::uint64_t IndependentIterations(int w, int h, int phase) {
    const independent::Param c = independent::ParamOfPhase(phase);
    const float sx = (float)(3.0L / w), sy = (float)(3.0L / h);
    std::uint64_t total = 0;
    for (int i = 0; i <= (h - 1) / 2; i++)
        for (int j = 0; j < w; j++) {
            const int v = independent::Escape((float)((long double)j * sx - 1.5L), (float)((long double)i * sy - 1.5L), c);
            total += v == 1 ? 145 : 146 - v;
        }
    return total;
}

// Odd heights matter most: there the mirror writes overwrite the left half of
// the middle row, whose own iterations were still performed.
TEST(FrameIterations, CountsTheStepsOfEveryComputedPoint) {
    engine::X87ExtendedPrecision extended;
    struct Case {
        int w, h, frame;
    } cases[] = {{8, 6, 1}, {7, 5, 1}, {33, 17, 40}, {64, 1, 3}, {1, 1, 5}, {40, 31, 159}, {41, 30, 7}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " frame " << c.frame);
        engine::Animation animation;
        StartAnimationAt(animation, FrameSize{c.w, c.h}, c.frame);
        engine::FramePicture picture(c.w, c.h);
        animation.RenderFrame(picture);
        EXPECT_EQ(FrameIterations(animation), IndependentIterations(c.w, c.h, c.frame % 160));
    }
}

}  // namespace
