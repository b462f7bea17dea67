// Every vector path, forced one by one, against the reference path: whole
// maps and pictures, bit for bit, over sizes, phases and thread counts.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <tuple>
#include <vector>
#include <xmmintrin.h>

#include "engine/Animation.h"
#include "engine/Dispatch.h"
#include "engine/FastFrame.h"
#include "engine/Paths.h"
#include "engine/X87Precision.h"

using namespace engine;

namespace {

constexpr std::uint8_t kPadding = 0xA5;

struct Frame {
    std::vector<std::uint8_t> map;     // row by row
    std::vector<std::uint8_t> pixels;  // row by row, without padding
};

// The frame of `phase` at w x h on the current path. The picture is a view
// with four bytes of padding beyond the row, which must stay untouched.
Frame Render(int w, int h, int phase) {
    Animation a;
    a.InitAnimation(w, h);
    const std::ptrdiff_t stride = PaddedStride(w) + 4;
    std::vector<std::uint8_t> buffer(static_cast<std::size_t>(stride) * h, kPadding);
    const FramePicture frame = FramePicture::View(w, h, buffer.data(), stride);
    a.FramePhase = (phase + kPhaseCount - 1) % kPhaseCount;
    a.RenderFrame(frame);
    Frame f;
    for (int r = 0; r < h; ++r) {
        f.map.insert(f.map.end(), a.EscapeMap.Row(r), a.EscapeMap.Row(r) + w);
        f.pixels.insert(f.pixels.end(), frame.ScanLine(r), frame.ScanLine(r) + 3 * w);
        for (std::ptrdiff_t b = 3 * w; b < stride; ++b)
            if (frame.ScanLine(r)[b] != kPadding) ADD_FAILURE() << "padding byte " << b << " of row " << r << " written";
    }
    return f;
}

// Reference frames, each computed once for the whole test program.
const Frame& ReferenceFrame(int w, int h, int phase) {
    static std::map<std::tuple<int, int, int>, Frame> cache;
    const auto key = std::make_tuple(w, h, phase);
    auto it = cache.find(key);
    if (it == cache.end()) {
        const std::string path = ActiveEnginePath();
        const int threads = EngineThreads();
        SelectEnginePath("reference");
        it = cache.emplace(key, Render(w, h, phase)).first;
        SelectEnginePath(path);
        SetEngineThreads(threads);
    }
    return it->second;
}

// The first differing cell, as "column c row r: v, expected e", or "".
std::string FirstDifference(const Frame& got, const Frame& want, int w) {
    for (std::size_t i = 0; i < want.map.size(); ++i)
        if (got.map[i] != want.map[i])
            return "column " + std::to_string(i % w) + " row " + std::to_string(i / w) + ": " +
                   std::to_string(got.map[i]) + ", expected " + std::to_string(want.map[i]);
    for (std::size_t i = 0; i < want.pixels.size(); ++i)
        if (got.pixels[i] != want.pixels[i]) return "picture byte " + std::to_string(i);
    return "";
}

class FastPath : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        if (!KernelsNamed(GetParam())) GTEST_SKIP() << "this processor has no " << GetParam();
    }
    void TearDown() override {
        SelectEnginePath("fast");
        SetEngineThreads(0);
    }

    void ExpectSameAsReference(int w, int h, int phase, int threads) {
        ReferenceFrame(w, h, phase);
        ASSERT_TRUE(SelectEnginePath(GetParam()));
        SetEngineThreads(threads);
        const std::string diff = FirstDifference(Render(w, h, phase), ReferenceFrame(w, h, phase), w);
        EXPECT_EQ(diff, "") << GetParam() << " " << w << "x" << h << " phase " << phase << ", " << threads
                            << " thread(s)";
    }
};

// Odd and even sizes, with the middle row of odd heights, at every phase.
TEST_P(FastPath, AllPhasesAtSmallSizes) {
    const std::pair<int, int> sizes[] = {{1, 1}, {2, 3}, {7, 2}, {33, 17}, {40, 30}, {17, 32}, {64, 47}};
    for (const auto& [w, h] : sizes)
        for (int phase = 0; phase < kPhaseCount; ++phase) ExpectSameAsReference(w, h, phase, 2);
}

// Every width up to a few vectors of bytes, for the ends of rows in the
// iteration, mirror and palette passes.
TEST_P(FastPath, RowEndsAtEveryWidth) {
    for (int w = 1; w <= 70; ++w)
        for (int h : {1, 2, 5}) ExpectSameAsReference(w, h, 57, 1);
}

TEST_P(FastPath, ScreenSizes) {
    for (int phase : {1, 40, 113}) ExpectSameAsReference(1024, 768, phase, 0);
    for (int phase : {1, 77}) ExpectSameAsReference(1920, 1080, phase, 0);
}

TEST_P(FastPath, SameFramesOnOneTwoAndThreeThreads) {
    for (int threads : {1, 2, 3})
        for (int phase : {1, 30, 99}) ExpectSameAsReference(321, 241, phase, threads);
}

// A caller (or a driver) may leave the SSE unit rounding toward zero and
// flushing tiny values, and the x87 unit at 53 bits.
TEST_P(FastPath, IgnoresTheCallersFloatingPointModes) {
    ReferenceFrame(97, 61, 23);
    const unsigned savedCsr = _mm_getcsr();
    const unsigned short savedCw = X87ExtendedPrecision::ControlWord();
    const unsigned short doublePrecision = static_cast<unsigned short>((savedCw & ~0x0300) | 0x0200);
    _mm_setcsr(0x1F80 | 0x6000 | 0x8040);  // round toward zero, flush to zero, denormals are zero
    __asm__ __volatile__("fldcw %0" : : "m"(doublePrecision));
    ASSERT_TRUE(SelectEnginePath(GetParam()));
    const Frame got = Render(97, 61, 23);
    const unsigned csrAfter = _mm_getcsr();
    __asm__ __volatile__("fldcw %0" : : "m"(savedCw));
    _mm_setcsr(savedCsr);
    EXPECT_EQ(csrAfter & ~0x3Fu, 0x1F80u | 0x6000u | 0x8040u) << "the caller's SSE modes must be restored";
    EXPECT_EQ(FirstDifference(got, ReferenceFrame(97, 61, 23), 97), "");
}

// A frame whose computed half was put in place from elsewhere (rows 0 to
// (h - 1) / 2; of the middle row of an odd height only the right half) is
// mirrored and painted alone, to the same map and picture.
TEST_P(FastPath, MirrorsAndPaintsAComputedHalfPutInPlace) {
    const KernelSet& kernels = *KernelsNamed(GetParam());
    const std::pair<int, int> sizes[] = {{1, 1}, {7, 2}, {33, 17}, {40, 30}, {321, 241}};
    for (const auto& [w, h] : sizes) {
        const Frame& want = ReferenceFrame(w, h, 71);
        const int m = (h - 1) / 2;
        TEscapeMap map;
        map.Create(w, h);
        for (int r = 0; r < h; ++r)
            for (int j = 0; j < w; ++j) {
                const bool computed = r < m || (r == m && (h % 2 == 0 || j >= w / 2));
                map.Row(r)[j] = computed ? want.map[static_cast<std::size_t>(r) * w + j] : 0xEE;
            }
        const FramePicture picture(w, h);
        SetEngineThreads(2);
        FastFrame(kernels, FastFrameParams{w, h, &map, JuliaParams{0, 0}, 0, 0, nullptr, &picture},
                  FrameStep::Mirror | FrameStep::Paint);
        Frame got;
        for (int r = 0; r < h; ++r) {
            got.map.insert(got.map.end(), map.Row(r), map.Row(r) + w);
            got.pixels.insert(got.pixels.end(), picture.ScanLine(r), picture.ScanLine(r) + 3 * w);
        }
        EXPECT_EQ(FirstDifference(got, want, w), "") << GetParam() << " " << w << "x" << h;
    }
}

INSTANTIATE_TEST_SUITE_P(Paths, FastPath, ::testing::Values("sse2", "avx2", "avx512"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
