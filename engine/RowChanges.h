#pragma once
// The palette pass of a frame that follows another: only the runs of cells
// whose escape value changed are painted. Shared by the plain loops and the
// kernel files; everything has internal linkage and no library calls, so
// each file gets its own copy, compiled for its instruction set.
#include <cstdint>

#include "engine/Kernels.h"

namespace engine {
namespace {

// Cells are compared, and painted, in chunks of 16: the vector painters'
// step, so that a run is never left to their one-cell-at-a-time tail (but at
// the row's end). Unchanged chunks between two changes up to kRunGap cells
// are painted over rather than starting a new run.
constexpr int kChunk = 16;
constexpr int kRunGap = 32;

// Calls paint(first, last) for each run [first, last) of row `now` that holds
// cells differing from `before` (n cells each); cells inside a run may be
// unchanged, those outside every run are. Returns the row's changed span:
// from its first changed cell to just after its last.
template <class PaintRun>
inline RowChange PaintChangedRuns(const std::uint8_t* now, const std::uint8_t* before, int n, PaintRun paint) {
    int runFirst = -1, runLast = -1;  // the open run, cells [runFirst, runLast)
    RowChange span{0, 0};
    // Cells [first, last) of a run, the changed ones among them from
    // changedFirst to changedLast.
    auto changed = [&](int first, int last, int changedFirst, int changedLast) {
        span.last = changedLast;
        if (runFirst >= 0 && first - runLast <= kRunGap) {
            runLast = last;
            return;
        }
        if (runFirst >= 0)
            paint(runFirst, runLast);
        else
            span.first = changedFirst;
        runFirst = first;
        runLast = last;
    };
    int j = 0;
    for (; j + kChunk <= n; j += kChunk) {
        std::uint64_t a0, a1, b0, b1;
        __builtin_memcpy(&a0, now + j, 8);
        __builtin_memcpy(&a1, now + j + 8, 8);
        __builtin_memcpy(&b0, before + j, 8);
        __builtin_memcpy(&b1, before + j + 8, 8);
        const std::uint64_t d0 = a0 ^ b0, d1 = a1 ^ b1;
        if ((d0 | d1) == 0) continue;
        // Cell j + k is byte k: the lowest byte on little-endian processors.
        const int first = d0 ? j + __builtin_ctzll(d0) / 8 : j + 8 + __builtin_ctzll(d1) / 8;
        const int last = d1 ? j + 16 - __builtin_clzll(d1) / 8 : j + 8 - __builtin_clzll(d0) / 8;
        changed(j, j + kChunk, first, last);
    }
    int tailFirst = -1, tailLast = -1;
    for (int k = j; k < n; ++k)
        if (now[k] != before[k]) {
            if (tailFirst < 0) tailFirst = k;
            tailLast = k + 1;
        }
    if (tailFirst >= 0) changed(j, n, tailFirst, tailLast);
    if (runFirst >= 0) paint(runFirst, runLast);
    return span;
}

}  // namespace
}  // namespace engine
