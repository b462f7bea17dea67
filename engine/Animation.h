#pragma once
// The animation engine: turns a frame number into a picture of the Julia set
// of z -> z^2 + c, with c travelling round a small ellipse. No window code.
#include <cstdint>

#include "engine/EscapeMap.h"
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

constexpr int kPhaseCount = 160;
constexpr int kMaxIterations = 145;

// Creates EscapeMap at MapWidth x MapHeight (all zero) and sets FramePhase to 0.
void InitAnimation();
// Advances the phase and rewrites every pixel of frame, which must be
// MapWidth x MapHeight.
void RenderFrame(const FramePicture& frame);
// The last two steps of RenderFrame.
void ComputeEscapeMap();
void PaintFramePicture(const FramePicture& frame);
// Releases the escape map (at exit).
void FinalizeAnimation();

}  // namespace engine
