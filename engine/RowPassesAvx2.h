#pragma once
// Mirror and palette passes over one row with AVX2 byte shuffles: the
// Reverse, Paint and PaintBgrx of the AVX2 and AVX-512 kernel files, whose
// operations derive from RowPassesAvx2 (internal linkage).
#include <immintrin.h>

#include "engine/Palette.h"
#include "engine/RowTails.h"

namespace engine {
namespace {

// dst[k] = src[n - 1 - k].
inline void ReverseAvx2(std::uint8_t* dst, const std::uint8_t* src, int n) {
    const __m256i reverseInLanes = _mm256_setr_epi8(15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 15, 14, 13,
                                                    12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0);
    int k = 0;
    for (; k + 32 <= n; k += 32) {
        const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + n - 32 - k));
        const __m256i r = _mm256_permute4x64_epi64(_mm256_shuffle_epi8(v, reverseInLanes), 0x4E);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + k), r);
    }
    ReverseTail(dst, src, k, n);
}

// Pixel j gets the bytes kBlueBase - v, kGreenBase - v, kRedBase - v: 16 cells
// make 48 bytes, each byte a base minus the cell it repeats. Never writes past
// byte 3n.
inline void PaintAvx2(std::uint8_t* px, const std::uint8_t* cells, int n) {
    const __m256i spreadLow = _mm256_setr_epi8(0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 5, 5, 5, 6, 6, 6, 7, 7, 7,
                                               8, 8, 8, 9, 9, 9, 10, 10);
    const __m128i spreadHigh = _mm_setr_epi8(10, 11, 11, 11, 12, 12, 12, 13, 13, 13, 14, 14, 14, 15, 15, 15);
    constexpr char b = static_cast<char>(kBlueBase), g = static_cast<char>(kGreenBase), r = static_cast<char>(kRedBase);
    const __m256i baseLow = _mm256_setr_epi8(b, g, r, b, g, r, b, g, r, b, g, r, b, g, r, b, g, r, b, g, r, b, g, r, b,
                                             g, r, b, g, r, b, g);
    const __m128i baseHigh = _mm_setr_epi8(r, b, g, r, b, g, r, b, g, r, b, g, r, b, g, r);
    int j = 0;
    for (; j + 16 <= n; j += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(cells + j));
        const __m256i low = _mm256_sub_epi8(baseLow, _mm256_shuffle_epi8(_mm256_broadcastsi128_si256(v), spreadLow));
        const __m128i high = _mm_sub_epi8(baseHigh, _mm_shuffle_epi8(v, spreadHigh));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(px + 3 * j), low);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(px + 3 * j + 32), high);
    }
    PaintTail<3>(px, cells, j, n);
}

// Pixel j gets the four bytes kBlueBase - v, kGreenBase - v, kRedBase - v, 0:
// 16 cells make 64 bytes, each 128-bit lane spreading four cells.
inline void PaintBgrxAvx2(std::uint8_t* px, const std::uint8_t* cells, int n) {
    constexpr char z = -1;  // a shuffle index that gives 0
    const __m256i spreadFirst =
        _mm256_setr_epi8(0, 0, 0, z, 1, 1, 1, z, 2, 2, 2, z, 3, 3, 3, z, 4, 4, 4, z, 5, 5, 5, z, 6, 6, 6, z, 7, 7, 7, z);
    const __m256i spreadSecond = _mm256_setr_epi8(8, 8, 8, z, 9, 9, 9, z, 10, 10, 10, z, 11, 11, 11, z, 12, 12, 12, z,
                                                  13, 13, 13, z, 14, 14, 14, z, 15, 15, 15, z);
    const __m256i bases = _mm256_set1_epi32(static_cast<int>(kBasesBgrx));
    int j = 0;
    for (; j + 16 <= n; j += 16) {
        const __m256i v =
            _mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(cells + j)));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(px + 4 * j),
                            _mm256_sub_epi8(bases, _mm256_shuffle_epi8(v, spreadFirst)));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(px + 4 * j + 32),
                            _mm256_sub_epi8(bases, _mm256_shuffle_epi8(v, spreadSecond)));
    }
    PaintTail<4>(px, cells, j, n);
}

struct RowPassesAvx2 {
    static void Reverse(std::uint8_t* dst, const std::uint8_t* src, int n) { ReverseAvx2(dst, src, n); }
    static void Paint(std::uint8_t* px, const std::uint8_t* cells, int n) { PaintAvx2(px, cells, n); }
    static void PaintBgrx(std::uint8_t* px, const std::uint8_t* cells, int n) { PaintBgrxAvx2(px, cells, n); }
};

}  // namespace
}  // namespace engine
