#pragma once
// The animation engine: turns a frame number into a picture of the Julia set
// of z -> z^2 + c, with c travelling round a small ellipse. No window code.
// Each caller holds its own Animation; the saver holds the one of its process.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/EscapeMap.h"
#include "engine/FastFrame.h"
#include "engine/FrameCache.h"
#include "engine/FrameChanges.h"
#include "engine/FramePicture.h"

namespace engine {

constexpr int kPhaseCount = 160;

enum class Repaint { Whole, Changes };

class Animation {
public:
    // Creates EscapeMap at width x height (all zero), sets FramePhase to 0 and
    // gives back the cache's arena. Throws std::invalid_argument on a size of
    // 0 or below, OutOfMemory when the map cannot be had.
    void InitAnimation(int width, int height);
    // Advances the phase and paints the frame into frame, which must be
    // MapWidth x MapHeight (in either pixel format). A map found in the cache is unpacked instead of
    // computed; a computed one is stored while the budget allows. The first
    // frame after InitAnimation reserves the cache's arena once it is done:
    // what a frame needs (the picture, the maps, the engine's threads) is had
    // first, and the cache takes what is left (see FrameCache::Reserve).
    //   Repaint::Whole rewrites every pixel.
    //   Repaint::Changes takes frame to hold the picture this animation
    //   painted last (into whichever memory) and writes only the pixels
    //   whose escape value changed; the first frame after InitAnimation is
    //   painted whole all the same.
    // Once the loop has come round, the cache also keeps the step from each
    // map to the next, and a frame that follows its map's predecessor
    // replays that step instead (a whole repaint too where the map is not
    // kept, then painting it all).
    // Where the loop's maps and steps would not fit together, the cache
    // keeps the first map and the steps from the first time round instead.
    // Returns what changed, kept until the next frame.
    const FrameChanges& RenderFrame(const FramePicture& frame, Repaint repaint = Repaint::Whole);
    // The last two steps of RenderFrame.
    void ComputeEscapeMap();
    void PaintFramePicture(const FramePicture& frame);
    // Releases the escape map and the cache (at exit).
    void FinalizeAnimation();
    // Keeps the maps in another animation's cache from now on, reserving
    // none of its own: animations of several sizes in one process then hold
    // to one budget together (entries of different sizes never mix).
    void ShareCache(FrameCache& shared) { sharedCache_ = &shared; }

    // Screen size, set by InitAnimation.
    std::int32_t MapWidth = 0;
    std::int32_t MapHeight = 0;

    TEscapeMap EscapeMap;
    std::int32_t FramePhase = 0;  // 0 at start, then 1..159, 0, 1, ...
    float ParamRe = 0;
    float ParamIm = 0;
    float StepX = 0;
    float StepY = 0;

    // Packed maps of the frames computed so far, in a budget of this many
    // bytes (0: no cache), reserved at the first frame.
    std::size_t CacheBudget = FrameCache::kDefaultBudget;
    FrameCache Cache;

private:
    void PaintChanges(const FramePicture& frame);
    // Stores the step from shownMap_ (the map of shownKey_) to EscapeMap
    // (key's); false when it is not kept.
    bool KeepStep(FrameCache& cache, const FrameKey& key);
    FrameCache& ActiveCache() { return sharedCache_ ? *sharedCache_ : Cache; }

    bool cacheReserved_ = false;  // since InitAnimation
    StartCoordinates coordinates_;  // of the fast paths
    FrameCache* sharedCache_ = nullptr;
    // The map of the frame painted last, and whether there is one: the next
    // frame is compared with it. Swapped with EscapeMap as a frame starts.
    TEscapeMap shownMap_;
    bool shownValid_ = false;
    FrameKey shownKey_{};  // of that map
    // Room for one step between two maps (see FrameSteps.h), no larger than
    // the computed half of a map.
    std::vector<std::uint8_t> step_;
    int framesRendered_ = 0;  // since InitAnimation, counted up to one past the loop
    // The cache keeps the steps of the first time round rather than its
    // maps: chosen at the first frame, when the loop's maps and steps would
    // not fit together (a large screen).
    bool stepsFirst_ = false;
    FrameChanges changes_;
};

}  // namespace engine
