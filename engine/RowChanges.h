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
        span.last = changedLast < 0 ? last : changedLast;
        if (runFirst >= 0 && first - runLast <= kRunGap) {
            runLast = last;
            return;
        }
        if (runFirst >= 0)
            paint(runFirst, runLast);
        else
            span.first = changedFirst < 0 ? first : changedFirst;
        runFirst = first;
        runLast = last;
    };
    // A bit for each changed chunk, 64 chunks at a time, without a branch per
    // chunk; then the runs of set bits.
    int j = 0;
    while (j + kChunk <= n) {
        const int chunks = (n - j) / kChunk < 64 ? (n - j) / kChunk : 64;
        std::uint64_t mask = 0;
        for (int c = 0; c < chunks; ++c) {
            const std::uint8_t* a = now + j + c * kChunk;
            const std::uint8_t* b = before + j + c * kChunk;
            std::uint64_t a0, a1, b0, b1;
            __builtin_memcpy(&a0, a, 8);
            __builtin_memcpy(&a1, a + 8, 8);
            __builtin_memcpy(&b0, b, 8);
            __builtin_memcpy(&b1, b + 8, 8);
            mask |= static_cast<std::uint64_t>(((a0 ^ b0) | (a1 ^ b1)) != 0) << c;
        }
        while (mask != 0) {
            const int first = __builtin_ctzll(mask);
            const std::uint64_t from = mask >> first;
            const int length = ~from == 0 ? 64 - first : __builtin_ctzll(~from);
            const int last = first + length;  // chunks [first, last)
            mask = last >= 64 ? 0 : mask & (~std::uint64_t{0} << last);
            changed(j + first * kChunk, j + last * kChunk, -1, -1);
        }
        j += chunks * kChunk;
    }
    int tailFirst = -1, tailLast = -1;
    for (int k = j; k < n; ++k)
        if (now[k] != before[k]) {
            if (tailFirst < 0) tailFirst = k;
            tailLast = k + 1;
        }
    if (tailFirst >= 0) changed(j, n, tailFirst, tailLast);
    if (runFirst >= 0) paint(runFirst, runLast);
    // Whole chunks narrowed to the cells that changed at both ends.
    if (span.first < span.last) {
        while (now[span.first] == before[span.first]) ++span.first;
        while (now[span.last - 1] == before[span.last - 1]) --span.last;
    }
    return span;
}

}  // namespace
}  // namespace engine
