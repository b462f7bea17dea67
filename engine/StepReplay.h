#pragma once
// Replaying a step (see FrameSteps.h) over the map it starts from and the
// picture that shows that map, written once over the painters of the plain
// loops and of each kernel file. Like RowChanges.h: internal linkage and no
// library calls, so each file gets its own copy for its instruction set.
#include <cstddef>
#include <cstdint>

#include "engine/Kernels.h"

namespace engine {
namespace {

// A step's record: the cell index (into the computed half) of a run, its
// length, then that many values.
struct StepRecordHeader {
    std::uint32_t at, length;
};

// Runs are painted in whole chunks of this many cells, the vector painters'
// step, so that few pixels go to their one-at-a-time tails: the cells past a
// run already hold their values, and painting them again changes nothing.
constexpr int kReplayChunk = 16;

// paint(pixels, cells, n) paints n cells into n pixels of the picture's
// format; reverse(dst, src, n) writes src's n cells in reverse order.
template <class Paint, class Reverse>
inline void ReplayStepRecords(const std::uint8_t* step, std::size_t bytes, const StepWork& work, Paint paint,
                              Reverse reverse) {
    const int w = work.width, h = work.height;
    const int pixelBytes = work.bgrx32 ? 4 : 3;
    for (int r = 0; r < h; ++r) work.changes[r] = RowChange{0, 0};
    auto widen = [](RowChange& span, int first, int last) {
        if (span.first >= span.last) {
            span = RowChange{first, last};
            return;
        }
        if (first < span.first) span.first = first;
        if (last > span.last) span.last = last;
    };
    auto paintRun = [&](int r, int first, int n) {
        if (!work.pixels) return;  // the map only
        const int chunked = (n + kReplayChunk - 1) / kReplayChunk * kReplayChunk;
        const int painted = chunked < w - first ? chunked : w - first;
        paint(work.pixels + r * work.stride + pixelBytes * first, work.cells + static_cast<std::ptrdiff_t>(r) * w + first,
              painted);
    };
    // Records come in the order of their cells: the row is followed, not
    // divided out.
    int r = 0;
    std::uint32_t rowStart = 0;
    for (std::size_t at = 0; at < bytes;) {
        StepRecordHeader header;
        __builtin_memcpy(&header, step + at, sizeof header);
        const std::uint8_t* values = step + at + sizeof header;
        at += sizeof header + header.length;
        while (header.at - rowStart >= static_cast<std::uint32_t>(w)) ++r, rowStart += static_cast<std::uint32_t>(w);
        const int first = static_cast<int>(header.at - rowStart);
        const int n = static_cast<int>(header.length);
        __builtin_memcpy(work.cells + static_cast<std::ptrdiff_t>(r) * w + first, values, static_cast<std::size_t>(n));
        paintRun(r, first, n);
        widen(work.changes[r], first, first + n);
        // The mirror row holds the run reversed, from the mirror column of
        // its last cell (the middle row of an odd height is its own mirror:
        // the step holds it whole).
        const int mirror = h - 1 - r;
        if (mirror == r) continue;
        const int mirrorFirst = w - first - n;
        reverse(work.cells + static_cast<std::ptrdiff_t>(mirror) * w + mirrorFirst, values, n);
        paintRun(mirror, mirrorFirst, n);
        widen(work.changes[mirror], mirrorFirst, mirrorFirst + n);
    }
}

}  // namespace
}  // namespace engine
