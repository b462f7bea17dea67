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
#include <string>

#include "engine/PageArena.h"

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

    // Below this an arena is not worth having: a few packed maps of a small
    // screen.
    static constexpr std::size_t kSmallestArena = std::size_t{1} << 20;
    // What must still be free once the arena is had, for the allocations of
    // a running program (the window system's buffers, a file written).
    static constexpr std::size_t kSpareRoom = std::size_t{8} << 20;

    // Forgets every entry and makes the arena from what the system has left:
    // budget bytes, or the largest of budget / 2, budget / 4, ... (not below
    // kSmallestArena) that leaves kSpareRoom beside it, or none (a cache that
    // holds nothing). Budget() tells which. Keeps the arena it has when the
    // budget is unchanged.
    void Reserve(std::size_t budget);
    // Forgets every entry, keeping the arena.
    void Clear();

    // Unpacks the entry for key into cells (exactly bytes long) and returns
    // true, or returns false when there is none.
    bool Restore(const FrameKey& key, std::uint8_t* cells, std::size_t bytes);
    // Whether there is an entry for key, without unpacking it.
    bool Holds(const FrameKey& key) const { return Find(key, nullptr) != nullptr; }
    // Packs cells under key if it fits in what is left of the budget; returns
    // whether it was stored. Once an entry has not fitted, nothing more is
    // tried until the cache is cleared.
    bool Store(const FrameKey& key, const std::uint8_t* cells, std::size_t bytes);

    // Steps between maps (see FrameSteps.h), kept beside the maps in the
    // same arena. A step that does not fit stops the storing of steps only:
    // maps come first.
    //
    // Packs the step that leads from the map of `from` to the map of `to`.
    bool StoreStep(const FrameKey& from, const FrameKey& to, const std::uint8_t* step, std::size_t bytes);
    // That step's bytes, with *bytes set to their count: where the cache
    // keeps them unpacked (valid until it is cleared), else unpacked into out
    // (capacity bytes). Null when there is none, or it would not fit. A step
    // may be empty: two keys can have the same map. Steps are kept unpacked
    // while room is plenty, packed when it runs short.
    const std::uint8_t* RestoreStep(const FrameKey& from, const FrameKey& to, std::uint8_t* out, std::size_t capacity,
                                    std::size_t* bytes);

    std::size_t Budget() const { return budget_; }
    // Bytes of the arena in use, entry headers included; never above Budget().
    std::size_t Used() const { return used_; }
    // Maps held.
    int Entries() const { return entries_; }
    int Steps() const { return steps_; }
    bool Full() const { return full_; }
    // Whether a step would no longer be tried.
    bool StepsFull() const { return full_ || stepsFull_; }
    // Restores (of maps and steps) that found their entry, since the last
    // Reserve.
    long long Hits() const { return hits_; }

private:
    struct Entry;
    const Entry* Find(const FrameKey& key, const FrameKey* from) const;
    bool Unpack(const Entry& entry, std::uint8_t* out, std::size_t bytes);
    // Packs bytes into a new entry; false (and nothing stored) when it does
    // not fit.
    bool Add(const FrameKey& key, const FrameKey* from, const std::uint8_t* bytes, std::size_t size);

    PageArena arena_;
    std::size_t budget_ = 0;
    std::size_t used_ = 0;
    int entries_ = 0;
    int steps_ = 0;
    bool full_ = false;
    bool stepsFull_ = false;
    long long hits_ = 0;
    // Where Find starts: the last entry it found.
    mutable int findIndex_ = 0;
    mutable std::size_t findAt_ = 0;
};

// The one reading of a cache budget, for the saver's VELTRANE_CACHE and
// veltrane-render's --cache alike: "on" is the default, "off" or "0" none, a
// number of bytes with an optional K, M or G that size. Anything else, the
// empty text included, is refused (std::invalid_argument saying what is
// expected).
std::size_t CacheBudgetFromText(const std::string& text);

}  // namespace engine
