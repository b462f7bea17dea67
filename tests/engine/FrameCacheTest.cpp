#include "engine/FrameCache.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/PageArena.h"
#include "tests/engine/AddressSpaceLimit.h"

namespace engine {
namespace {

// Looks like an escape map: long runs of equal values, ragged edges.
std::vector<std::uint8_t> MapLike(int width, int rows, unsigned seed) {
    std::mt19937 random(seed);
    std::vector<std::uint8_t> cells(static_cast<std::size_t>(width) * rows);
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < width; ++j) {
            const int d = (i - rows / 2) * (i - rows / 2) + (j - width / 2) * (j - width / 2);
            cells[static_cast<std::size_t>(i) * width + j] =
                static_cast<std::uint8_t>(d / (97 + seed) % 146 + (random() % 211 == 0 ? 1 : 0));
        }
    return cells;
}

// Noise does not pack: it needs about its own size plus a little.
std::vector<std::uint8_t> Noise(std::size_t bytes, unsigned seed) {
    std::mt19937 random(seed);
    std::vector<std::uint8_t> cells(bytes);
    for (auto& c : cells) c = static_cast<std::uint8_t>(random());
    return cells;
}

const FrameKey kKey = FrameKey::Of(-0.195f, 0.67f, 3.0f / 640, 3.0f / 480, 640, 480);

TEST(FrameCacheTest, RestoresExactlyWhatWasStored) {
    FrameCache cache;
    cache.Reserve(FrameCache::kDefaultBudget);
    const auto map = MapLike(640, 240, 1);
    ASSERT_TRUE(cache.Store(kKey, map.data(), map.size()));
    std::vector<std::uint8_t> out(map.size(), 0xEE);
    ASSERT_TRUE(cache.Restore(kKey, out.data(), out.size()));
    EXPECT_EQ(out, map);
    EXPECT_LT(cache.Used(), map.size() / 2) << "an escape map packs well";
}

// Every part of the key tells maps apart, down to the last bit of a float.
TEST(FrameCacheTest, AnyDifferenceInTheKeyMisses) {
    const float re = -0.195f, im = 0.67f, sx = 3.0f / 640, sy = 3.0f / 480;
    const float reNext = std::nextafter(re, 0.0f), sxNext = std::nextafter(sx, 1.0f);
    const struct {
        const char* what;
        FrameKey key;
    } cases[] = {
        {"re", FrameKey::Of(reNext, im, sx, sy, 640, 480)},
        {"im", FrameKey::Of(re, -im, sx, sy, 640, 480)},
        {"stepX", FrameKey::Of(re, im, sxNext, sy, 640, 480)},
        {"stepY", FrameKey::Of(re, im, sx, sx, 640, 480)},
        {"width", FrameKey::Of(re, im, sx, sy, 641, 480)},
        {"height", FrameKey::Of(re, im, sx, sy, 640, 481)},
        {"im -0 beside a stored +0", FrameKey::Of(re, -0.0f, sx, sy, 640, 480)},
    };
    FrameCache cache;
    cache.Reserve(FrameCache::kDefaultBudget);
    const auto map = MapLike(640, 240, 2);
    const FrameKey zero = FrameKey::Of(re, 0.0f, sx, sy, 640, 480);
    ASSERT_TRUE(cache.Store(kKey, map.data(), map.size()));
    ASSERT_TRUE(cache.Store(zero, map.data(), map.size()));
    std::vector<std::uint8_t> out(map.size());
    for (const auto& c : cases) EXPECT_FALSE(cache.Restore(c.key, out.data(), out.size())) << c.what;
}

// Budgets from none to plenty: whatever is stored comes back exact, whatever
// was refused misses, and the arena in use never passes the budget.
TEST(FrameCacheTest, NeverPassesTheBudgetAndKeepsWhatFits) {
    const int width = 333, rows = 101;
    std::vector<std::vector<std::uint8_t>> maps;
    for (unsigned s = 0; s < 12; ++s) maps.push_back(s % 3 == 2 ? Noise(width * rows, s) : MapLike(width, rows, s));
    for (std::size_t budget : {std::size_t{0}, std::size_t{16}, std::size_t{5000}, std::size_t{40000},
                               std::size_t{120000}, FrameCache::kDefaultBudget}) {
        SCOPED_TRACE(budget);
        FrameCache cache;
        cache.Reserve(budget);
        std::vector<bool> stored;
        for (unsigned s = 0; s < maps.size(); ++s) {
            stored.push_back(cache.Store(FrameKey::Of(0.1f * s, 0, 1, 1, width, rows), maps[s].data(), maps[s].size()));
            EXPECT_LE(cache.Used(), budget);
        }
        int hits = 0;
        for (unsigned s = 0; s < maps.size(); ++s) {
            std::vector<std::uint8_t> out(maps[s].size(), 0xEE);
            const bool hit = cache.Restore(FrameKey::Of(0.1f * s, 0, 1, 1, width, rows), out.data(), out.size());
            EXPECT_EQ(hit, stored[s]) << s;
            if (hit) {
                EXPECT_EQ(out, maps[s]) << s;
            }
            hits += hit;
        }
        EXPECT_EQ(hits, cache.Entries());
        if (budget == FrameCache::kDefaultBudget) {
            EXPECT_EQ(hits, 12);
        }
        if (budget <= 16) {
            EXPECT_EQ(hits, 0);
        }
        if (budget == 40000) {
            EXPECT_GT(hits, 0);
            EXPECT_LT(hits, 12);
        }
    }
}

TEST(FrameCacheTest, ReserveAndClearForgetEveryEntry) {
    const auto map = MapLike(640, 240, 3);
    std::vector<std::uint8_t> out(map.size());
    FrameCache cache;
    cache.Reserve(1 << 20);
    ASSERT_TRUE(cache.Store(kKey, map.data(), map.size()));
    cache.Reserve(1 << 20);
    EXPECT_FALSE(cache.Restore(kKey, out.data(), out.size()));
    ASSERT_TRUE(cache.Store(kKey, map.data(), map.size()));
    cache.Clear();
    EXPECT_FALSE(cache.Restore(kKey, out.data(), out.size()));
    EXPECT_EQ(cache.Used(), 0u);
    cache.Reserve(0);
    EXPECT_FALSE(cache.Store(kKey, map.data(), map.size()));
    EXPECT_EQ(cache.Budget(), 0u);
}

// A restore into a map of another length is a miss, never a partial write.
TEST(FrameCacheTest, RestoreOfAnotherLengthMisses) {
    const auto map = MapLike(640, 240, 4);
    FrameCache cache;
    cache.Reserve(1 << 20);
    ASSERT_TRUE(cache.Store(kKey, map.data(), map.size()));
    std::vector<std::uint8_t> out(map.size() - 1, 0xEE);
    EXPECT_FALSE(cache.Restore(kKey, out.data(), out.size()));
}

// A step is found only from the map it starts at to the one it leads to,
// never the other way nor as a map; one that does not fit stops the steps
// and leaves the room to the maps.
TEST(FrameCacheTest, StepsAreKeyedByBothMapsAndLeaveRoomToMaps) {
    const FrameKey a = kKey, b = FrameKey::Of(-0.195f, 0.68f, 3.0f / 640, 3.0f / 480, 640, 480);
    const auto map = MapLike(640, 240, 5), step = MapLike(640, 24, 6), noise = Noise(300000, 7);
    FrameCache cache;
    cache.Reserve(std::size_t{1} << 20);
    ASSERT_TRUE(cache.StoreStep(a, b, step.data(), step.size()));
    std::vector<std::uint8_t> out(step.size() + 10, 0xEE);
    std::size_t bytes = 0;
    const std::uint8_t* got = cache.RestoreStep(a, b, out.data(), out.size(), &bytes);
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(bytes, step.size());
    EXPECT_TRUE(std::equal(step.begin(), step.end(), got));
    EXPECT_FALSE(cache.RestoreStep(b, a, out.data(), out.size(), &bytes)) << "the other way";
    EXPECT_FALSE(cache.Restore(b, out.data(), step.size())) << "a step is no map";
    // An empty step: two keys with the same map.
    ASSERT_TRUE(cache.StoreStep(b, a, nullptr, 0));
    ASSERT_TRUE(cache.RestoreStep(b, a, out.data(), out.size(), &bytes));
    EXPECT_EQ(bytes, 0u);

    // Noise fills the arena with steps until one does not fit.
    int stored = 0;
    while (cache.StoreStep(FrameKey::Of(0.5f, 0.01f * stored, 1, 1, 640, 480), a, noise.data(), noise.size())) ++stored;
    EXPECT_GT(stored, 0);
    EXPECT_TRUE(cache.StepsFull());
    EXPECT_FALSE(cache.Full());
    EXPECT_FALSE(cache.StoreStep(a, a, step.data(), 10)) << "steps stay stopped";
    EXPECT_TRUE(cache.Store(a, map.data(), map.size())) << "a map still finds the room left";
    EXPECT_EQ(cache.Entries(), 1);
    EXPECT_EQ(cache.Steps(), stored + 2);
    EXPECT_LE(cache.Used(), cache.Budget());
    cache.Clear();
    EXPECT_FALSE(cache.StepsFull());
    EXPECT_FALSE(cache.RestoreStep(a, b, out.data(), out.size(), &bytes));
}

// Where room is plenty a step is kept as it is and replayed where it lies;
// where it runs short steps are packed, and one is unpacked only into room
// enough for it. Either way its bytes come back exactly, as do the maps
// stored before and after it.
TEST(FrameCacheTest, StepsKeptUnpackedWhileRoomIsPlentyPackedWhenShort) {
    const FrameKey a = kKey, b = FrameKey::Of(-0.195f, 0.68f, 3.0f / 640, 3.0f / 480, 640, 480);
    const auto map = MapLike(640, 240, 5), step = MapLike(640, 48, 6);
    const struct {
        std::size_t budget;
        bool inArena;  // the step's bytes are handed out from the cache itself
    } cases[] = {{std::size_t{8} << 20, true}, {std::size_t{1} << 20, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.budget);
        FrameCache cache;
        cache.Reserve(c.budget);
        ASSERT_TRUE(cache.Store(a, map.data(), map.size()));
        ASSERT_TRUE(cache.StoreStep(a, b, step.data(), step.size()));
        ASSERT_TRUE(cache.Store(b, step.data(), step.size()));
        std::vector<std::uint8_t> out(step.size(), 0xEE);
        std::size_t bytes = 0;
        const std::uint8_t* got = cache.RestoreStep(a, b, out.data(), out.size(), &bytes);
        ASSERT_NE(got, nullptr);
        EXPECT_EQ(got != out.data(), c.inArena);
        ASSERT_EQ(bytes, step.size());
        EXPECT_TRUE(std::equal(step.begin(), step.end(), got));
        EXPECT_EQ(cache.RestoreStep(a, b, out.data(), step.size() - 1, &bytes) != nullptr, c.inArena)
            << "a packed step needs room to be unpacked into";
        std::vector<std::uint8_t> cells(map.size());
        ASSERT_TRUE(cache.Restore(a, cells.data(), cells.size()));
        EXPECT_EQ(cells, map);
        cells.resize(step.size());
        ASSERT_TRUE(cache.Restore(b, cells.data(), cells.size()));
        EXPECT_EQ(cells, step);
        if (c.inArena) {
            EXPECT_LT(cache.Used(), map.size() / 2 + step.size() * 5 / 4) << "the map is still packed";
        }
    }
}

// A budget far beyond the machine (VELTRANE_CACHE, the render tool's
// --cache) is cut to the largest arena the system grants, and the cache
// works.
TEST(FrameCacheTest, ABudgetBeyondTheMachineGetsTheLargestArenaGranted) {
    const std::size_t beyond = SIZE_MAX / 2 + 1;
    FrameCache cache;
    cache.Reserve(beyond);
    ASSERT_GT(cache.Budget(), 0u);
    EXPECT_LT(cache.Budget(), beyond);
    EXPECT_EQ(beyond % cache.Budget(), 0u) << "a half, a quarter, ... of the budget";
    const std::vector<std::uint8_t> map = MapLike(640, 240, 3);
    std::vector<std::uint8_t> back(map.size());
    ASSERT_TRUE(cache.Store(kKey, map.data(), map.size()));
    ASSERT_TRUE(cache.Restore(kKey, back.data(), back.size()));
    EXPECT_EQ(back, map);
}

// Every byte of the arena can be written; the first byte past it cannot, so
// an overrun ends the program where it happens.
TEST(PageArenaDeathTest, ABytePastTheEndFaults) {
    for (const std::size_t size : {std::size_t{1} << 20, std::size_t{(1 << 20) + 1}}) {
        PageArena arena;
        ASSERT_TRUE(arena.Take(size));
        volatile std::uint8_t* data = arena.Data();
        data[0] = 1;
        data[size - 1] = 2;
        EXPECT_EQ(data[0] + data[size - 1], 3);
        // The arena is whole pages (4 KB here): the guard follows the last.
        const std::size_t end = (size + 4095) / 4096 * 4096;
        EXPECT_DEATH(data[end] = 3, "") << size;
    }
}

#ifdef VELTRANE_CAN_LIMIT_ADDRESS_SPACE
// The arena comes from what the system has left: with room for less than the
// budget it is a half, a quarter, ... of it that leaves the spare room free;
// with next to no room there is none, and the cache still works, holding
// nothing.
TEST(FrameCacheDeathTest, TheArenaShrinksToWhatIsLeftOrIsNone) {
    const struct {
        std::size_t room;
        bool some;
    } cases[] = {{std::size_t{40} << 20, true}, {std::size_t{2} << 20, false}};
    for (const auto& c : cases)
        EXPECT_EXIT(
            {
                if (!LimitAddressSpaceTo(c.room)) std::exit(2);
                FrameCache cache;
                cache.Reserve(FrameCache::kDefaultBudget);
                const std::size_t got = cache.Budget();
                const bool halved = got > 0 && got < FrameCache::kDefaultBudget &&
                                    FrameCache::kDefaultBudget % got == 0 && got + FrameCache::kSpareRoom <= c.room;
                std::vector<std::uint8_t> map(1000, 7);
                const bool works = cache.Store(kKey, map.data(), map.size()) == (got > 0) &&
                                   cache.Restore(kKey, map.data(), map.size()) == (got > 0);
                std::exit(works && (c.some ? halved : got == 0) ? 0 : 1);
            },
            ::testing::ExitedWithCode(0), "")
            << "room " << c.room;
}
#endif

TEST(CacheBudgetFromTextTest, ReadsOnOffAndSizes) {
    const struct {
        const char* text;
        std::size_t budget;
    } cases[] = {
        {"on", FrameCache::kDefaultBudget}, {"off", 0}, {"0", 0}, {"12345", 12345}, {"8M", std::size_t{8} << 20},
        {"3k", 3072}, {"1G", std::size_t{1} << 30},
    };
    for (const auto& c : cases) EXPECT_EQ(CacheBudgetFromText(c.text), c.budget) << c.text;
}

TEST(CacheBudgetFromTextTest, RefusesAnythingElseTheEmptyTextToo) {
    for (const char* text : {"", "yes", "12Q", "-5", "M", " 5", "5 M", "99999999999999999999", "18446744073709551615G"})
        EXPECT_THROW(CacheBudgetFromText(text), std::invalid_argument) << '"' << text << '"';
}

}  // namespace
}  // namespace engine
