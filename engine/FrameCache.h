#pragma once
// Packed escape maps, kept so that a frame whose map was computed before
// costs an unpacking instead of an iteration. The animation repeats: c goes
// round its ellipse every 80 frames, so a saver sees the same few dozen maps
// again and again.
//
// All memory is one arena of the budget's size, reserved by Reserve (when the
// animation is set up) and touched only as entries fill it; storing and
// restoring allocate nothing. Past the budget the cache keeps what it holds
// and stores nothing more.
#include <cstddef>
#include <cstdint>
#include <memory>

namespace engine {

// Everything an escape map depends on, as bit patterns: c, the steps and the
// size. Frames of another size never share an entry.
struct FrameKey {
    std::uint32_t re, im, stepX, stepY;
    std::int32_t width, height;

    static FrameKey Of(float re, float im, float stepX, float stepY, int width, int height);
    bool operator==(const FrameKey& other) const;
};

class FrameCache {
public:
    static constexpr std::size_t kDefaultBudget = std::size_t{64} << 20;

    // Forgets every entry and makes the arena budget bytes (0: a cache that
    // holds nothing). Keeps the arena it has when the budget is unchanged.
    void Reserve(std::size_t budget);
    // Forgets every entry, keeping the arena.
    void Clear();

    // Unpacks the entry for key into cells (exactly bytes long) and returns
    // true, or returns false when there is none.
    bool Restore(const FrameKey& key, std::uint8_t* cells, std::size_t bytes);
    // Packs cells under key if it fits in what is left of the budget; returns
    // whether it was stored. Once an entry has not fitted, nothing more is
    // tried until the cache is cleared.
    bool Store(const FrameKey& key, const std::uint8_t* cells, std::size_t bytes);

    std::size_t Budget() const { return budget_; }
    // Bytes of the arena in use, entry headers included; never above Budget().
    std::size_t Used() const { return used_; }
    int Entries() const { return entries_; }
    bool Full() const { return full_; }
    // Restores that found their entry, since the last Reserve.
    long long Hits() const { return hits_; }

private:
    struct Entry;
    const Entry* Find(const FrameKey& key) const;

    std::unique_ptr<std::uint8_t[]> arena_;
    std::size_t budget_ = 0;
    std::size_t used_ = 0;
    int entries_ = 0;
    bool full_ = false;
    long long hits_ = 0;
};

// The budget the environment asks for: VELTRANE_CACHE unset or "on" gives the
// default, "off" or "0" none, a number of bytes with an optional K, M or G
// that size. Anything else is an error (std::invalid_argument).
std::size_t CacheBudgetFromText(const char* text);
// The budget VELTRANE_CACHE asks for; a value that is not one of the above
// leaves the default, as an unknown VELTRANE_ENGINE does.
std::size_t CacheBudgetFromEnvironment();

}  // namespace engine
