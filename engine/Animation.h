#pragma once
// The animation engine: turns a frame number into a picture of the Julia set
// of z -> z^2 + c, with c travelling round a small ellipse. No window code.
#include <cstddef>
#include <cstdint>

#include "engine/EscapeMap.h"
#include "engine/FrameCache.h"
#include "engine/FramePicture.h"

namespace engine {

// Screen size, set by the caller before InitAnimation.
extern std::int32_t MapWidth;
extern std::int32_t MapHeight;

extern TEscapeMap EscapeMap;
extern std::int32_t FramePhase;  // 0 at start, then 1..159, 0, 1, ...
extern float ParamRe;
extern float ParamIm;
extern float StepX;
extern float StepY;

// Packed maps of frames already computed; the arena is made by InitAnimation
// at CacheBudget bytes (VELTRANE_CACHE, else the default; 0: no cache).
extern FrameCache AnimationCache;
extern std::size_t CacheBudget;

constexpr int kPhaseCount = 160;
constexpr int kMaxIterations = 145;

// Creates EscapeMap at MapWidth x MapHeight (all zero), sets FramePhase to 0
// and empties the cache (keeping its arena while the budget stays the same).
void InitAnimation();
// Advances the phase and rewrites every pixel of frame, which must be
// MapWidth x MapHeight. A map found in the cache is unpacked instead of
// computed; a computed one is stored while the budget allows.
void RenderFrame(const FramePicture& frame);
// The last two steps of RenderFrame.
void ComputeEscapeMap();
void PaintFramePicture(const FramePicture& frame);
// Releases the escape map and the cache (at exit).
void FinalizeAnimation();

}  // namespace engine
