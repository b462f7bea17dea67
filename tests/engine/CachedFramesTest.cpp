// Frames drawn from the cache are the frames the engine computes, byte for
// byte, whatever the budget, the size or the engine path.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include "engine/Animation.h"
#include "tests/engine/EnginePathTest.h"

using namespace engine;

namespace {

constexpr int kFrames = 200;

struct Frame {
    std::vector<std::uint8_t> pixels, map;
};

// The pixels and the whole escape map after each of `frames` calls of
// RenderFrame after animation.InitAnimation(w, h) with the given budget.
// Checks the budget at every frame.
std::vector<Frame> Animate(Animation& animation, int w, int h, std::size_t budget, int frames = kFrames) {
    animation.CacheBudget = budget;
    animation.InitAnimation(w, h);
    FramePicture picture(w, h);
    std::vector<Frame> out;
    for (int k = 0; k < frames; ++k) {
        animation.RenderFrame(picture);
        Frame f;
        for (int r = 0; r < h; ++r) {
            f.pixels.insert(f.pixels.end(), picture.ScanLine(r), picture.ScanLine(r) + 3 * w);
            f.map.insert(f.map.end(), animation.EscapeMap.Row(r), animation.EscapeMap.Row(r) + w);
        }
        out.push_back(std::move(f));
        EXPECT_LE(animation.Cache.Used(), budget);
    }
    return out;
}

void ExpectSame(const std::vector<Frame>& expected, const std::vector<Frame>& got, const std::string& what) {
    ASSERT_EQ(expected.size(), got.size()) << what;
    for (std::size_t k = 0; k < got.size(); ++k) {
        ASSERT_TRUE(expected[k].map == got[k].map) << what << ": escape map of frame " << k + 1;
        ASSERT_TRUE(expected[k].pixels == got[k].pixels) << what << ": pixels of frame " << k + 1;
    }
}

using CachedFramesTest = EnginePathTest;

// Odd and even heights, widths that are not a multiple of any vector width,
// one pixel; a budget that holds every map, one that holds a few, none.
TEST_P(CachedFramesTest, EqualToComputingEveryFrame) {
    const struct {
        int w, h;
    } sizes[] = {{1, 1}, {2, 1}, {1, 3}, {37, 21}, {64, 48}, {131, 97}, {200, 150}};
    for (const auto& s : sizes) {
        const std::string size = std::to_string(s.w) + "x" + std::to_string(s.h);
        Animation plain, full, few;
        const std::vector<Frame> computed = Animate(plain, s.w, s.h, 0);
        EXPECT_EQ(plain.Cache.Entries(), 0);
        const std::vector<Frame> cached = Animate(full, s.w, s.h, FrameCache::kDefaultBudget);
        EXPECT_EQ(full.Cache.Hits(), kFrames - full.Cache.Entries()) << size;
        EXPECT_LE(full.Cache.Entries(), 81) << size << ": c takes 81 bit patterns";
        ExpectSame(computed, cached, size + ", every map kept");
        // About three packed maps' worth, measured on the run above.
        const std::vector<Frame> some = Animate(few, s.w, s.h, full.Cache.Used() / full.Cache.Entries() * 3);
        EXPECT_GT(few.Cache.Entries(), 0) << size;
        EXPECT_LT(few.Cache.Entries(), 10) << size;
        ExpectSame(computed, some, size + ", a few maps kept");
    }
}

// Hack mode starts a new animation at each new window size: frames after
// the change are those of a fresh animation, never maps of the old size.
TEST_P(CachedFramesTest, ExactAfterASizeChange) {
    Animation plain, resized;
    const std::vector<Frame> small = Animate(plain, 90, 61, 0, 100);
    const std::vector<Frame> large = Animate(plain, 91, 60, 0, 100);
    Animate(resized, 90, 61, FrameCache::kDefaultBudget, 100);
    // Same budget: the arena is kept, its entries are forgotten.
    ExpectSame(large, Animate(resized, 91, 60, FrameCache::kDefaultBudget, 100), "after growing");
    ExpectSame(small, Animate(resized, 90, 61, FrameCache::kDefaultBudget, 100), "after shrinking back");
}

VELTRANE_ON_EVERY_ENGINE_PATH(CachedFramesTest);

}  // namespace
