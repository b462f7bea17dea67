#pragma once
// A step from one escape map to the next: the runs of cells of the computed
// half (rows 0 .. (height - 1) / 2) whose value changed, with their new
// values. The animation loops, so the cache keeps the step between two maps
// that follow each other; replaying it over the map before writes, and
// paints, only the cells that change, and needs no compare.
//
// As bytes: records one after the other, each a 32-bit cell index into the
// computed half, a 32-bit length and that many values. A run never crosses
// the end of a row.
#include <cstddef>
#include <cstdint>

#include "engine/EscapeMap.h"
#include "engine/FramePicture.h"
#include "engine/Kernels.h"

namespace engine {

// Writes the step from `before` to `now` (computed halves of `rows` rows of
// width cells) into out and returns its size, or 0 when it needs more than
// capacity bytes: a step about as large as the map it leads to is not worth
// keeping. Unchanged cells between two changes a few cells apart join the
// run, so that a record carries more than its header.
std::size_t MakeFrameStep(const std::uint8_t* before, const std::uint8_t* now, int width, int rows,
                          std::uint8_t* out, std::size_t capacity);

// Replays a step over map, which holds the map the step starts from: writes
// each run and its mirror image through the centre, paints the cells written
// into picture (map's size, either pixel format; none: the map only) and
// gives every row its changed span in changes (height entries; empty for a
// still row). With a kernel set, its vector painters do the writing;
// without, plain loops.
void ApplyFrameStep(const std::uint8_t* step, std::size_t bytes, TEscapeMap& map, const FramePicture* picture,
                    RowChange* changes, const KernelSet* kernels);

}  // namespace engine
