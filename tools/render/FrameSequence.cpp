#include "tools/render/FrameSequence.h"

#include <vector>

#include "engine/Animation.h"
#include "engine/Reference.h"
#include "engine/X87Precision.h"

namespace render {

void StartAnimationAt(engine::Animation& animation, FrameSize size, std::int64_t first) {
    animation.InitAnimation(size.width, size.height);
    animation.FramePhase = static_cast<std::int32_t>((first - 1) % engine::kPhaseCount);
}

std::uint64_t FrameIterations(const engine::Animation& animation) {
    const int w = animation.MapWidth, h = animation.MapHeight;
    const int computedRows = (h - 1) / 2 + 1;
    // Escape value 1 (never left, or left at the last step) counts every step.
    auto steps = [](std::uint8_t v) -> std::uint64_t { return static_cast<std::uint64_t>(engine::kEscapeBase - v); };
    std::uint64_t total = 0;
    for (int i = 0; i < computedRows; ++i) {
        const std::uint8_t* row = animation.EscapeMap.Row(i);
        for (int j = 0; j < w; ++j) total += steps(row[j]);
    }
    if (h % 2 == 1) {
        // On the middle row of an odd height the left half was overwritten by
        // the mirror writes; its own values are computed again to count them.
        const int left = w / 2;
        std::vector<std::uint8_t> own(static_cast<std::size_t>(left));
        {
            engine::X87ExtendedPrecision extended;
            engine::ReferenceRow(computedRows - 1, 0, left, animation.StepX, animation.StepY,
                                 engine::JuliaParams{animation.ParamRe, animation.ParamIm}, own.data());
        }
        const std::uint8_t* middle = animation.EscapeMap.Row(computedRows - 1);
        for (int j = 0; j < left; ++j) total += steps(own[j]) - steps(middle[j]);
    }
    return total;
}

}  // namespace render
