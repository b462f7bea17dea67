// Frames drawn from the cache are the frames the engine computes, byte for
// byte, whatever the budget, the size or the engine path.
#include <gtest/gtest.h>

#include <algorithm>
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
// one pixel; a budget that holds every map, one that holds a few (where the
// cache keeps the first map and the steps after it), none.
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
        ExpectSame(computed, some, size + ", a few entries kept");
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

// Animations of several sizes in one process share one cache: each still
// draws its own frames exactly, the entries of both fill the one budget, and
// a budget too small for all stops storing for both.
TEST_P(CachedFramesTest, SharedBetweenSizes) {
    Animation plainA, plainB;
    const std::vector<Frame> computedA = Animate(plainA, 37, 21, 0), computedB = Animate(plainB, 40, 20, 0);
    for (const std::size_t budget : {FrameCache::kDefaultBudget, std::size_t{4096}}) {
        const std::string label = "budget " + std::to_string(budget);
        Animation a, b;
        a.CacheBudget = budget;
        a.InitAnimation(37, 21);
        b.ShareCache(a.Cache);
        b.InitAnimation(40, 20);
        EXPECT_EQ(b.Cache.Budget(), 0u) << label;
        FramePicture pa(37, 21), pb(40, 20);
        for (int k = 0; k < kFrames; ++k) {
            a.RenderFrame(pa);
            b.RenderFrame(pb);
            for (int r = 0; r < 21; ++r)
                ASSERT_TRUE(std::equal(pa.ScanLine(r), pa.ScanLine(r) + 3 * 37, computedA[k].pixels.begin() + r * 3 * 37))
                    << label << ", frame " << k + 1 << " of 37x21";
            for (int r = 0; r < 20; ++r)
                ASSERT_TRUE(std::equal(pb.ScanLine(r), pb.ScanLine(r) + 3 * 40, computedB[k].pixels.begin() + r * 3 * 40))
                    << label << ", frame " << k + 1 << " of 40x20";
            ASSERT_LE(a.Cache.Used(), budget) << label;
        }
        EXPECT_EQ(b.Cache.Entries(), 0) << label;
        if (budget == FrameCache::kDefaultBudget) {
            // 81 values of c at each of two sizes.
            EXPECT_EQ(a.Cache.Entries(), 2 * 81) << label;
            EXPECT_EQ(a.Cache.Hits(), 2 * (kFrames - 81)) << label;
        } else {
            EXPECT_TRUE(a.Cache.Full()) << label;
        }
    }
}

VELTRANE_ON_EVERY_ENGINE_PATH(CachedFramesTest);

// Where the loop's maps and the steps between them fit together, the cache
// keeps every map the first time round and the steps from the second. Where
// they do not (a large screen), it keeps the first map and then the steps
// the first time round, so that from the second time round frames are
// replayed rather than unpacked and compared. Either way every frame of the
// third time round is replayed, unless the steps run out of room too. At
// 131x97 the maps take about 213K, the steps about 144K packed.
TEST(CachedFramesChoice, StepsRatherThanMapsWhereBothWouldNotFit) {
    const struct {
        std::size_t budget;
        int maps, stepsFirstTime;
        bool allReplayed;
    } cases[] = {{FrameCache::kDefaultBudget, 81, 0, true},
                 {420 << 10, 81, 0, true},
                 {300 << 10, 1, 81, true},
                 {120 << 10, 1, 65, false}};
    for (const auto& c : cases) {
        const std::string what = "cache " + std::to_string(c.budget >> 10) + "K";
        Animation a;
        a.CacheBudget = c.budget;
        a.InitAnimation(131, 97);
        FramePicture picture(131, 97);
        auto loop = [&] {
            for (int k = 0; k < kPhaseCount; ++k) a.RenderFrame(picture, Repaint::Changes);
        };
        loop();
        EXPECT_EQ(a.Cache.Entries(), c.maps) << what;
        EXPECT_EQ(a.Cache.Steps(), c.stepsFirstTime) << what;
        loop();
        const long long hits = a.Cache.Hits();
        loop();
        EXPECT_EQ(a.Cache.Entries(), c.maps) << what;
        if (c.allReplayed) {
            EXPECT_EQ(a.Cache.Steps(), 82) << what;
            EXPECT_EQ(a.Cache.Hits() - hits, kPhaseCount) << what;
        } else {
            EXPECT_TRUE(a.Cache.StepsFull()) << what;
            EXPECT_LT(a.Cache.Hits() - hits, kPhaseCount) << what;
        }
        EXPECT_LE(a.Cache.Used(), c.budget) << what;
    }
}

}  // namespace
