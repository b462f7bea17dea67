#pragma once
// The animation engine: turns a frame number into a picture of the Julia set
// of z -> z^2 + c, with c travelling round a small ellipse. No window code.
// Each caller holds its own Animation; the saver holds the one of its process.
#include <cstddef>
#include <cstdint>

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
    // empties the cache, reserving its arena at CacheBudget bytes.
    // Throws std::invalid_argument on a size of 0 or below.
    void InitAnimation(int width, int height);
    // Advances the phase and paints the frame into frame, which must be
    // MapWidth x MapHeight (in either pixel format). A map found in the cache is unpacked instead of
    // computed; a computed one is stored while the budget allows.
    //   Repaint::Whole rewrites every pixel.
    //   Repaint::Changes takes frame to hold the picture this animation
    //   painted last (into whichever memory) and writes only the pixels
    //   whose escape value changed; the first frame after InitAnimation is
    //   painted whole all the same.
    // Returns what changed, kept until the next frame.
    const FrameChanges& RenderFrame(const FramePicture& frame, Repaint repaint = Repaint::Whole);
    // The last two steps of RenderFrame.
    void ComputeEscapeMap();
    void PaintFramePicture(const FramePicture& frame);
    // Releases the escape map and the cache (at exit).
    void FinalizeAnimation();

    // Screen size, set by InitAnimation.
    std::int32_t MapWidth = 0;
    std::int32_t MapHeight = 0;

    TEscapeMap EscapeMap;
    std::int32_t FramePhase = 0;  // 0 at start, then 1..159, 0, 1, ...
    float ParamRe = 0;
    float ParamIm = 0;
    float StepX = 0;
    float StepY = 0;

    // Packed maps of the frames computed so far. The budget is read by
    // InitAnimation: VELTRANE_CACHE, else the default; 0 for no cache.
    std::size_t CacheBudget = CacheBudgetFromEnvironment();
    FrameCache Cache;

private:
    void PaintChanges(const FramePicture& frame);

    StartCoordinates coordinates_;  // of the fast paths
    // The map of the frame painted last, and whether there is one: the next
    // frame is compared with it. Swapped with EscapeMap as a frame starts.
    TEscapeMap shownMap_;
    bool shownValid_ = false;
    FrameChanges changes_;
};

}  // namespace engine
