// A frame painted over the one before writes only what changed and says
// where: the previous picture with just the reported rectangles copied in is
// the new frame, on every engine path, computed or unpacked from the cache.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "engine/Animation.h"
#include "engine/Palette.h"
#include "tests/engine/EnginePathTest.h"

using namespace engine;

namespace {

constexpr int kFrames = 200;
constexpr std::uint8_t kPadding = 0xEE;

struct Picture {
    Picture(int w, int h, PixelFormat format)
        : bytes(BytesPerPixel(format)),
          stride(static_cast<std::ptrdiff_t>(bytes) * w + 5),  // 5 bytes of padding that stay as they are
          pixels(static_cast<std::size_t>(stride) * h, kPadding),
          view(FramePicture::View(w, h, pixels.data(), stride, format)) {}
    int bytes;
    std::ptrdiff_t stride;
    std::vector<std::uint8_t> pixels;
    FramePicture view;
};

// The frame as the palette makes it from the animation's escape map.
bool ShowsMap(const Picture& p, const Animation& a, std::string& where) {
    for (int r = 0; r < a.MapHeight; ++r) {
        const std::uint8_t* px = p.view.ScanLine(r);
        for (int j = 0; j < a.MapWidth; ++j, px += p.bytes) {
            const std::uint8_t v = a.EscapeMap.Row(r)[j];
            const bool same = px[0] == static_cast<std::uint8_t>(kBlueBase - v) &&
                              px[1] == static_cast<std::uint8_t>(kGreenBase - v) &&
                              px[2] == static_cast<std::uint8_t>(kRedBase - v) && (p.bytes == 3 || px[3] == 0);
            if (!same) {
                where = "pixel " + std::to_string(j) + "," + std::to_string(r);
                return false;
            }
        }
        for (std::ptrdiff_t b = static_cast<std::ptrdiff_t>(p.bytes) * a.MapWidth; b < p.stride; ++b)
            if (px[b - static_cast<std::ptrdiff_t>(p.bytes) * a.MapWidth] != kPadding) {
                where = "padding of row " + std::to_string(r);
                return false;
            }
    }
    return true;
}

// The picture before a frame with what the frame reported copied in from
// the new one gives the new one: its rectangles (what a screen sends again),
// and, finer, each row's span (what a canvas that copies the picture takes),
// every span within the rectangles.
void ExpectChangesHeld(const std::vector<std::uint8_t>& before, const Picture& picture, const FrameChanges& changes,
                       const std::string& what) {
    auto copy = [&](std::vector<std::uint8_t>& to, int row, int left, int right) {
        const std::ptrdiff_t at = row * picture.stride + static_cast<std::ptrdiff_t>(picture.bytes) * left;
        std::memcpy(to.data() + at, picture.pixels.data() + at, static_cast<std::size_t>(picture.bytes) * (right - left));
    };
    std::vector<std::uint8_t> applied = before;
    for (const TRect& r : changes.Rects())
        for (int row = r.top; row < r.bottom; ++row) copy(applied, row, r.left, r.right);
    EXPECT_TRUE(applied == picture.pixels) << what << ": a change outside the reported rectangles";
    if (changes.Whole()) return;
    std::vector<std::uint8_t> spans = before;
    for (int row = 0; row < picture.view.Height(); ++row) {
        const RowChange c = changes.Rows()[row];
        if (c.first >= c.last) continue;
        copy(spans, row, c.first, c.last);
        bool within = false;
        for (const TRect& r : changes.Rects())
            within = within || (r.top <= row && row < r.bottom && r.left <= c.first && c.last <= r.right);
        EXPECT_TRUE(within) << what << ": the span of row " << row << " outside the rectangles";
    }
    EXPECT_TRUE(spans == picture.pixels) << what << ": a change outside the reported row spans";
}

using FrameChangesTest = EnginePathTest;

// Odd heights, one-pixel widths, widths around the 8 cells compared at a
// time and the 16 a vector paints; with the cache and without; both pixel
// forms.
TEST_P(FrameChangesTest, PreviousPictureWithTheReportedRectanglesIsTheNewFrame) {
    const struct {
        int w, h;
        bool cache;
        PixelFormat format;
    } cases[] = {
        {1, 1, true, PixelFormat::Bgr24},     {1, 9, false, PixelFormat::Bgrx32}, {2, 1, false, PixelFormat::Bgr24},
        {9, 4, true, PixelFormat::Bgrx32},    {17, 5, false, PixelFormat::Bgr24}, {37, 21, true, PixelFormat::Bgr24},
        {64, 33, false, PixelFormat::Bgrx32}, {131, 97, true, PixelFormat::Bgrx32},
        {160, 90, false, PixelFormat::Bgr24},
    };
    for (const auto& c : cases) {
        const std::string size = std::to_string(c.w) + "x" + std::to_string(c.h) + (c.cache ? " cached" : "") +
                                 (c.format == PixelFormat::Bgrx32 ? " 32-bit" : " 24-bit");
        Animation a;
        a.CacheBudget = c.cache ? FrameCache::kDefaultBudget : 0;
        a.InitAnimation(c.w, c.h);
        Picture picture(c.w, c.h, c.format);
        long long changedArea = 0;
        for (int k = 1; k <= kFrames; ++k) {
            const std::string what = size + " frame " + std::to_string(k);
            const std::vector<std::uint8_t> before = picture.pixels;
            const FrameChanges& changes = a.RenderFrame(picture.view, Repaint::Changes);
            std::string where;
            ASSERT_TRUE(ShowsMap(picture, a, where)) << what << ": " << where;
            ASSERT_EQ(changes.Whole(), k == 1) << what;
            ASSERT_LE(changes.Rects().size(), static_cast<std::size_t>(FrameChanges::kMaxRects)) << what;
            // The rectangles lie in the picture, one below the other.
            int lowest = 0;
            for (const TRect& r : changes.Rects()) {
                ASSERT_TRUE(r.left >= 0 && r.left < r.right && r.right <= c.w) << what;
                ASSERT_TRUE(r.top >= lowest && r.top < r.bottom && r.bottom <= c.h) << what;
                lowest = r.bottom;
            }
            ExpectChangesHeld(before, picture, changes, what);
            if (k > 1) changedArea += changes.Area();
        }
        // Some frames of every size but the smallest keep pixels: less is reported than everything.
        if (c.w * c.h >= 64) {
            EXPECT_LT(changedArea, static_cast<long long>(kFrames - 1) * c.w * c.h) << size;
        }
    }
}

// A full repaint asked for paints every pixel whatever the picture held, and
// a new size starts with a whole frame again.
TEST_P(FrameChangesTest, WholeRepaintAndNewSizePaintEverything) {
    Animation a;
    a.InitAnimation(40, 25);
    Picture picture(40, 25, PixelFormat::Bgr24);
    for (int k = 0; k < 5; ++k) a.RenderFrame(picture.view, Repaint::Changes);
    for (int r = 0; r < 25; ++r) std::memset(picture.view.ScanLine(r), 0x5A, 3 * 40);  // a picture lost
    std::string where;
    EXPECT_TRUE(a.RenderFrame(picture.view, Repaint::Whole).Whole());
    EXPECT_TRUE(ShowsMap(picture, a, where)) << where;
    EXPECT_FALSE(a.RenderFrame(picture.view, Repaint::Changes).Whole());
    EXPECT_TRUE(ShowsMap(picture, a, where)) << where;

    a.InitAnimation(23, 31);
    Picture resized(23, 31, PixelFormat::Bgrx32);
    for (std::uint8_t& b : resized.pixels) b = 0x5A;
    for (int r = 0; r < 31; ++r) std::memset(resized.view.ScanLine(r) + 4 * 23, kPadding, 5);
    const FrameChanges& first = a.RenderFrame(resized.view, Repaint::Changes);
    EXPECT_TRUE(first.Whole());
    ASSERT_EQ(first.Rects().size(), 1u);
    EXPECT_EQ(first.Area(), 23 * 31);
    EXPECT_TRUE(ShowsMap(resized, a, where)) << where;
}

// Round the loop the cache replays the step from each map to the next. The
// frames stay those of an animation that computes every map, and the
// reported rectangles still hold every change: through the loop's end, after
// jumps to other phases (no step from the map shown: the map is unpacked and
// compared, and that new step is replayed on the next jump the same way),
// and after a whole repaint between them.
TEST_P(FrameChangesTest, StepsReplayedFromTheCacheGiveTheComputedFrames) {
    // At 131x97 the maps take about 213K and the steps about 144K packed:
    // 420K holds both, the first steps kept as they are and the later ones
    // packed; below that the cache keeps the first map and the steps, all of
    // them at 300K, and at 120K the steps run out of room and some frames are
    // computed again.
    constexpr std::size_t kPlenty = FrameCache::kDefaultBudget;
    const struct {
        int w, h;
        PixelFormat format;
        std::size_t budget;
    } cases[] = {{1, 7, PixelFormat::Bgr24, kPlenty},      {9, 4, PixelFormat::Bgrx32, kPlenty},
                 {37, 21, PixelFormat::Bgr24, kPlenty},    {64, 33, PixelFormat::Bgrx32, kPlenty},
                 {131, 97, PixelFormat::Bgr24, kPlenty},   {131, 97, PixelFormat::Bgrx32, 420 << 10},
                 {131, 97, PixelFormat::Bgr24, 300 << 10}, {131, 97, PixelFormat::Bgrx32, 120 << 10}};
    // Frames in order twice round the loop and on (steps are kept from the
    // second time round), then (phase jumped to, frames after it); -1: a
    // whole repaint.
    const std::vector<std::pair<int, int>> course = {{0, 400}, {40, 3}, {7, 2}, {-1, 2}, {159, 3},
                                                     {40, 3},  {7, 2},  {-1, 2}, {159, 3}};
    for (const auto& c : cases) {
        const std::string size = std::to_string(c.w) + "x" + std::to_string(c.h) +
                                 (c.format == PixelFormat::Bgrx32 ? " 32-bit" : " 24-bit") + ", cache " +
                                 std::to_string(c.budget >> 10) + "K";
        Animation a, computed;
        a.CacheBudget = c.budget;
        computed.CacheBudget = 0;
        a.InitAnimation(c.w, c.h);
        computed.InitAnimation(c.w, c.h);
        Picture picture(c.w, c.h, c.format), expected(c.w, c.h, c.format);
        int frame = 0;
        for (const auto& [jump, frames] : course) {
            if (jump >= 0 && frame > 0) a.FramePhase = jump;
            for (int k = 0; k < frames; ++k) {
                const std::string what = size + " frame " + std::to_string(++frame) + " phase " +
                                         std::to_string((a.FramePhase + 1) % kPhaseCount);
                computed.FramePhase = a.FramePhase;
                computed.RenderFrame(expected.view);
                const std::vector<std::uint8_t> before = picture.pixels;
                const FrameChanges& changes =
                    a.RenderFrame(picture.view, jump < 0 && k == 0 ? Repaint::Whole : Repaint::Changes);
                for (int r = 0; r < c.h; ++r)
                    ASSERT_TRUE(std::memcmp(a.EscapeMap.Row(r), computed.EscapeMap.Row(r), c.w) == 0)
                        << what << ": escape map row " << r;
                ASSERT_TRUE(picture.pixels == expected.pixels) << what << ": pixels";
                ExpectChangesHeld(before, picture, changes, what);
            }
        }
        // Steps were there to replay but where one is no smaller than the
        // map it leads to.
        if (c.w * c.h >= 100) {
            EXPECT_GT(a.Cache.Steps(), 0) << size;
        }
    }
}

VELTRANE_ON_EVERY_ENGINE_PATH(FrameChangesTest);

// Row spans into rectangles: few, disjoint, covering every changed pixel.
TEST(FrameChangesCollect, FewRectanglesCoverEveryChangedRow) {
    std::mt19937 random(25);
    const struct {
        int w, h;
        int changedPercent;
    } cases[] = {{1, 1, 100}, {7, 1, 0}, {100, 1, 100}, {50, 300, 3}, {640, 480, 40}, {1920, 1080, 80}};
    for (const auto& c : cases) {
        FrameChanges changes;
        changes.Reset(c.w, c.h);
        std::vector<RowChange> rows(static_cast<std::size_t>(c.h));
        for (int r = 0; r < c.h; ++r) {
            const int a = static_cast<int>(random() % c.w), b = static_cast<int>(random() % c.w);
            const bool changed = static_cast<int>(random() % 100) < c.changedPercent;
            rows[r] = changed ? RowChange{std::min(a, b), std::max(a, b) + 1} : RowChange{0, 0};
            changes.Rows()[r] = rows[r];
        }
        changes.Collect();
        const std::string what = std::to_string(c.w) + "x" + std::to_string(c.h);
        EXPECT_FALSE(changes.Whole()) << what;
        EXPECT_LE(changes.Rects().size(), static_cast<std::size_t>(FrameChanges::kMaxRects)) << what;
        long long covered = 0;
        for (int r = 0; r < c.h; ++r) {
            if (rows[r].first >= rows[r].last) continue;
            int holders = 0;
            for (const TRect& rect : changes.Rects())
                if (rect.top <= r && r < rect.bottom && rect.left <= rows[r].first && rows[r].last <= rect.right)
                    ++holders;
            EXPECT_EQ(holders, 1) << what << " row " << r;
            covered += rows[r].last - rows[r].first;
        }
        if (covered == 0) {
            EXPECT_TRUE(changes.Rects().empty()) << what;
        }
        EXPECT_GE(changes.Area(), covered) << what;
    }
}

// Changes at the top and the bottom of a tall picture stay two rectangles:
// the still middle is not sent.
TEST(FrameChangesCollect, StillRowsBetweenChangesAreLeftOut) {
    FrameChanges changes;
    changes.Reset(100, 1000);
    for (int r = 0; r < 1000; ++r) changes.Rows()[r] = (r < 10 || r >= 990) ? RowChange{5, 60} : RowChange{0, 0};
    changes.Collect();
    ASSERT_EQ(changes.Rects().size(), 2u);
    EXPECT_EQ(changes.Area(), 2 * 10 * 55);
}

}  // namespace
