/*
 * Checks an Animation's escape map, picture and phase against fixed bit patterns, geometric rules
 * and a separately written implementation. Most tests go through RenderAfter, which starts the
 * animation over and draws a number of frames, then read the animation's public fields and the
 * bytes of the returned picture. InitAnimation has to come before RenderFrame, with a picture of
 * the same size. It also sets the phase back to 0, so the number of frames drawn decides the
 * phase, modulo 160. The escape map is indexed by column, then row.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>
#include <tuple>

#include "IndependentJulia.h"
#include "engine/Animation.h"
#include "engine/X87Precision.h"

using namespace engine;
using independent::Bits;

namespace {

// A fresh animation of w x h in a, advanced by `frames` calls of RenderFrame.
FramePicture RenderAfter(Animation& a, int w, int h, int frames) {
    a.InitAnimation(w, h);
    FramePicture frame(w, h);
    for (int k = 0; k < frames; ++k) a.RenderFrame(frame);
    return frame;
}

// The expected parts of c are held as float bit patterns, so a difference in the last bit fails,
// which a tolerance would hide.
struct PhaseCase {
    int phase;
    std::uint32_t re, im;
};

class ParamByPhase : public ::testing::TestWithParam<PhaseCase> {};

TEST_P(ParamByPhase, BitPatternsOfC) {
    const PhaseCase& pc = GetParam();
    // Frame k of a fresh animation has phase k (mod 160); phase 0 is frame 160.
    Animation a;
    // Zero calls would draw nothing, so phase 0 is reached by a full round of 160, which also
    // takes c through the wrap.
    RenderAfter(a, 4, 4, pc.phase == 0 ? 160 : pc.phase);
    EXPECT_EQ(a.FramePhase, pc.phase);
    EXPECT_EQ(Bits(a.ParamRe), pc.re) << std::hex << Bits(a.ParamRe);
    EXPECT_EQ(Bits(a.ParamIm), pc.im) << std::hex << Bits(a.ParamIm);
}

// Phases 0 and 80 expect identical bits, about -0.195 + 0.67i, while phase 40 has the same real
// part with an imaginary part of about 0.65.
INSTANTIATE_TEST_SUITE_P(Phases, ParamByPhase,
                         ::testing::Values(PhaseCase{0, 0xBE47AE14, 0x3F2B851F}, PhaseCase{1, 0xBE47098A, 0x3F2B831A},
                                           PhaseCase{20, 0xBE3F7CEE, 0x3F28F5C3},
                                           PhaseCase{40, 0xBE47AE14, 0x3F266666},
                                           PhaseCase{80, 0xBE47AE14, 0x3F2B851F}));

TEST(Animation, StepsForCommonWidths) {
    Animation a;
    RenderAfter(a, 1024, 2, 1);
    // The step is 3 / size. 3 / 1024 is exact in a float and can be written as a decimal; 3 / 1920
    // = 0.0015625 is not, so its rounded bits are compared. Height 2 gives 1.5.
    EXPECT_EQ(a.StepX, 0.0029296875f);
    RenderAfter(a, 1920, 2, 1);
    EXPECT_EQ(Bits(a.StepX), 0x3ACCCCCDu);
    EXPECT_EQ(Bits(a.StepY), Bits(1.5f));
}

TEST(Animation, PhaseRunsOneToOneHundredFiftyNineThenWrapsToZero) {
    Animation a;
    a.InitAnimation(3, 3);
    EXPECT_EQ(a.FramePhase, 0);
    FramePicture frame(3, 3);
    for (int k = 1; k <= 159; ++k) {
        a.RenderFrame(frame);
        ASSERT_EQ(a.FramePhase, k);
    }
    // The 160th call wraps the phase to 0 and the 161st gives 1. InitAnimation then has to reset a
    // phase that is not already 0.
    a.RenderFrame(frame);
    EXPECT_EQ(a.FramePhase, 0);
    a.RenderFrame(frame);
    EXPECT_EQ(a.FramePhase, 1);
    a.InitAnimation(3, 3);
    EXPECT_EQ(a.FramePhase, 0);
}

// What a frame needs comes first: the cache's arena is reserved once the
// first frame after InitAnimation is done (and holds that frame's map), and
// InitAnimation gives it back before the new map is made.
TEST(Animation, TheCacheTakesItsArenaAfterTheFirstFrame) {
    Animation a;
    a.CacheBudget = std::size_t{1} << 20;
    // The second round begins with an arena reserved by the first, so only there does a budget of
    // 0 show that InitAnimation released it, and a single entry that the earlier map is gone.
    for (int round = 0; round < 2; ++round) {
        a.InitAnimation(16, 9);
        EXPECT_EQ(a.Cache.Budget(), 0u);
        FramePicture frame(16, 9);
        a.RenderFrame(frame);
        EXPECT_EQ(a.Cache.Budget(), std::size_t{1} << 20);
        EXPECT_EQ(a.Cache.Entries(), 1);
    }
}

TEST(Animation, InitAnimationStartsWithAZeroMap) {
    Animation a;
    // The same size is used again, so values left by these three frames would show up if the map
    // were merely reused.
    RenderAfter(a, 7, 5, 3);
    a.InitAnimation(7, 5);
    for (int j = 0; j < 7; ++j)
        for (int r = 0; r < 5; ++r) ASSERT_EQ(a.EscapeMap[j][r], 0);
}

// Size, phase: the whole map and picture against the independent implementation.
class AgainstIndependent : public ::testing::TestWithParam<std::tuple<int, int, int>> {};

TEST_P(AgainstIndependent, MapAndPictureMatch) {
    const auto [w, h, frames] = GetParam();
    Animation a;
    FramePicture frame = RenderAfter(a, w, h, frames);
    // Constructed after the engine has drawn, so it covers only the independent computation and
    // cannot help the engine's result.
    X87ExtendedPrecision extended;
    const auto map = independent::Map(w, h, frames % 160);
    const auto px = independent::Picture(w, h, frames % 160);
    for (int j = 0; j < w; ++j)
        for (int r = 0; r < h; ++r) ASSERT_EQ(a.EscapeMap[j][r], map[j][r]) << "column " << j << " row " << r;
    // The independent picture is packed at 3 * w bytes a row, while scan lines may end in padding,
    // so rows are compared one at a time.
    for (int r = 0; r < h; ++r)
        ASSERT_EQ(std::memcmp(frame.ScanLine(r), px.data() + (size_t)r * w * 3, (size_t)w * 3), 0) << "row " << r;
}

INSTANTIATE_TEST_SUITE_P(SmallSizes, AgainstIndependent,
                         ::testing::Values(std::make_tuple(1, 1, 1), std::make_tuple(2, 3, 1),
                                           std::make_tuple(17, 9, 5), std::make_tuple(64, 48, 1),
                                           std::make_tuple(64, 48, 37), std::make_tuple(101, 75, 160),
                                           std::make_tuple(160, 121, 99), std::make_tuple(320, 240, 20)));

class Geometry : public ::testing::TestWithParam<std::tuple<int, int>> {};

TEST_P(Geometry, MapIsPointSymmetricWithCorners145AndPaletteHolds) {
    const auto [w, h] = GetParam();
    for (int frames : {1, 57}) {
        Animation a;
        FramePicture frame = RenderAfter(a, w, h, frames);
        for (int j = 0; j < w; ++j)
            for (int r = 0; r < h; ++r) {
                // With v from 1 to 145 the palette stays within a byte: v = 145 gives 55, 15, 15
                // and v = 1 gives 199, 159, 159, in memory order.
                const int v = a.EscapeMap[j][r];
                ASSERT_GE(v, 1);
                ASSERT_LE(v, 145);
                // The partner cell is the one reached by a half turn about the centre, so both the
                // column and the row are reversed.
                ASSERT_EQ(v, a.EscapeMap[w - 1 - j][h - 1 - r]) << j << "," << r;
                const std::uint8_t* px = frame.ScanLine(r) + 3 * j;
                ASSERT_EQ(px[2], px[1]);
                ASSERT_EQ(px[0], px[1] + 40);
                ASSERT_EQ(px[1], 160 - v);
            }
        EXPECT_EQ(a.EscapeMap[0][0], 145);
        EXPECT_EQ(a.EscapeMap[w - 1][0], 145);
        EXPECT_EQ(a.EscapeMap[0][h - 1], 145);
        EXPECT_EQ(a.EscapeMap[w - 1][h - 1], 145);
    }
}

INSTANTIATE_TEST_SUITE_P(EvenAndOdd, Geometry,
                         ::testing::Values(std::make_tuple(64, 48), std::make_tuple(63, 47), std::make_tuple(40, 31),
                                           std::make_tuple(33, 32)));

// The middle row of an odd height is its own mirror row: for h = 31, m = 15 and h - 1 - m = 15.
// Its left half therefore takes values from its right half. With w = 41, column 0 holds what was
// computed for column 40, and column 20 keeps its own.
TEST(Animation, OddHeightMiddleRowKeepsRightHalfAndMirrorsItLeft) {
    const int w = 41, h = 31, m = (h - 1) / 2;
    Animation a;
    RenderAfter(a, w, h, 3);
    X87ExtendedPrecision extended;
    const independent::Param c = independent::ParamOfPhase(3);
    const float sx = (float)(3.0L / w), sy = (float)(3.0L / h);
    // Sample points start at -1.5 but stop one step short of 1.5, so y here is about -0.048, not
    // 0. A cell and its partner are thus not exact opposites, and their computed values can
    // differ. The product is formed in long double and rounded to float once, which needs the
    // extended precision set above.
    const float y = (float)((long double)m * sy - 1.5L);
    int differing = 0;
    for (int j = 0; j < w; ++j) {
        const int own = independent::Escape((float)((long double)j * sx - 1.5L), y, c);
        const int mirror = independent::Escape((float)((long double)(w - 1 - j) * sx - 1.5L), y, c);
        EXPECT_EQ(a.EscapeMap[j][m], j >= w / 2 ? own : mirror) << "column " << j;
        // If own and mirror agreed in every column, the check above would pass whichever half was
        // kept.
        differing += own != mirror;
    }
    EXPECT_GT(differing, 0) << "the chosen size does not show the write order";
}

TEST(Animation, PaddingBytesOfRowsAreNeverWritten) {
    const int w = 5, h = 4;  // 15 bytes a row, padded to 16
    Animation a;
    a.InitAnimation(w, h);
    FramePicture frame(w, h);
    // Byte 15 is padding only with this stride, so the test stops here if the row layout differs.
    ASSERT_EQ(frame.Stride(), 16);
    for (int r = 0; r < h; ++r) frame.ScanLine(r)[15] = 0xA5;
    a.RenderFrame(frame);
    for (int r = 0; r < h; ++r) EXPECT_EQ(frame.ScanLine(r)[15], 0xA5);
}

TEST(Animation, ResultDoesNotDependOnCallersX87Precision) {
    Animation a;
    FramePicture expected = RenderAfter(a, 48, 36, 11);
    a.InitAnimation(48, 36);
    FramePicture frame(48, 36);
    unsigned short cw = X87ExtendedPrecision::ControlWord();
    // Bits 0x0300 of the x87 control word select the precision, and 0x0200 there means a 53-bit
    // significand instead of 64.
    unsigned short doublePrecision = (unsigned short)((cw & ~0x0300) | 0x0200);
    __asm__ __volatile__("fldcw %0" : : "m"(doublePrecision));
    for (int k = 0; k < 11; ++k) a.RenderFrame(frame);
    // Read before the caller's word is put back, so it shows what RenderFrame left behind. The
    // restore precedes the checks because a failing ASSERT returns at once and would leave the
    // lowered precision to later tests.
    const unsigned short after = X87ExtendedPrecision::ControlWord();
    __asm__ __volatile__("fldcw %0" : : "m"(cw));
    EXPECT_EQ(after, doublePrecision) << "the caller's control word must be restored";
    for (int r = 0; r < 36; ++r) ASSERT_EQ(std::memcmp(frame.ScanLine(r), expected.ScanLine(r), 48 * 3), 0);
}

TEST(Animation, BadSizesAreClearErrors) {
    for (auto [w, h] : {std::make_tuple(0, 10), std::make_tuple(10, 0), std::make_tuple(-1, 5)}) {
        Animation a;
        EXPECT_THROW(a.InitAnimation(w, h), std::invalid_argument) << w << "x" << h;
    }
    Animation a;
    a.InitAnimation(8, 8);
    // One row more than the animation's 8 x 8, so only the height disagrees.
    FramePicture wrong(8, 9);
    EXPECT_THROW(a.RenderFrame(wrong), std::logic_error);
}

}  // namespace
