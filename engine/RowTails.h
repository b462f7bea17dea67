#pragma once
// The byte-wise ends of the mirror and palette passes over a row, after the
// vector loop of an instruction set; included by the kernel files (internal
// linkage, compiled for each file's instruction set).
#include <cstdint>

#include "engine/Palette.h"

namespace engine {
namespace {

// Byte-wise tails of the mirror and palette passes.
inline void ReverseTail(std::uint8_t* dst, const std::uint8_t* src, int done, int n) {
    for (int k = done; k < n; ++k) dst[k] = src[n - 1 - k];
}

// Pixels of kBytes bytes: blue, green, red (and 0).
template <int kBytes>
inline void PaintTail(std::uint8_t* px, const std::uint8_t* cells, int done, int n) {
    for (int j = done; j < n; ++j) {
        const std::uint8_t v = cells[j];
        std::uint8_t* p = px + kBytes * j;
        p[0] = static_cast<std::uint8_t>(kBlueBase - v);
        p[1] = static_cast<std::uint8_t>(kGreenBase - v);
        p[2] = static_cast<std::uint8_t>(kRedBase - v);
        if constexpr (kBytes == 4) p[3] = 0;
    }
}

}  // namespace
}  // namespace engine
