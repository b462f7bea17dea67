#pragma once
// Frame K of the animation is the picture after K calls of RenderFrame on a
// fresh animation. The map is rewritten in full on every frame, so the
// picture depends on K only through the phase: the engine can start right
// before the first wanted frame instead of stepping through all before it.
#include <cstdint>

#include "engine/Animation.h"
#include "tools/render/RenderOptions.h"

namespace render {

// Calls InitAnimation at the size and puts the phase where the next
// RenderFrame draws frame `first`.
void StartAnimationAt(engine::Animation& animation, FrameSize size, std::int64_t first);

// The map iterations of the frame just rendered: every computed point (rows
// 0 to (H-1)/2) counts the steps until its orbit left the box, 145 when it
// never did; the mirrored lower half costs nothing.
std::uint64_t FrameIterations(const engine::Animation& animation);

}  // namespace render
