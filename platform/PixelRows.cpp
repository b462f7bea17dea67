#include "platform/PixelRows.h"

#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace forms {

namespace {

// Four bytes 0..3 of a BGR pixel run as one little-endian word; the fourth
// byte belongs to the next pixel and is masked off. Rows may start at any
// byte, so words go through memcpy, never through a 32-bit pointer.
void BgrToBgrxPlain(const std::uint8_t* src, std::uint8_t* dst, int width) {
    int j = 0;
    for (; j + 1 < width; ++j) {
        std::uint32_t v;
        std::memcpy(&v, src + 3 * j, 4);
        v &= 0x00FFFFFFu;
        std::memcpy(dst + 4 * j, &v, 4);
    }
    // The last pixel may end the buffer: read its three bytes alone.
    for (; j < width; ++j) {
        const std::uint32_t v =
            std::uint32_t{src[3 * j]} | std::uint32_t{src[3 * j + 1]} << 8 | std::uint32_t{src[3 * j + 2]} << 16;
        std::memcpy(dst + 4 * j, &v, 4);
    }
}

void BgrxToBgrPlain(const std::uint8_t* src, std::uint8_t* dst, int width) {
    for (int j = 0; j < width; ++j) std::memcpy(dst + 3 * j, src + 4 * j, 3);
}

#if defined(__x86_64__) || defined(__i386__)
// Four pixels a step with one byte shuffle: three times the plain loop's
// speed on a full-screen frame. A 16-byte load reads 4 bytes past the four
// pixels, so the last pixels of a row are left to the plain loop.
__attribute__((target("ssse3"))) void BgrToBgrxSsse3(const std::uint8_t* src, std::uint8_t* dst, int width) {
    const __m128i spread = _mm_setr_epi8(0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1);
    int j = 0;
    for (; j + 6 <= width; j += 4) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + 3 * j));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + 4 * j), _mm_shuffle_epi8(v, spread));
    }
    BgrToBgrxPlain(src + 3 * j, dst + 4 * j, width - j);
}

// Four pixels a step: their 12 colour bytes packed into the low bytes of a
// 16-byte store whose last 4 bytes the next step (or the plain loop, for the
// row's last pixels) writes over.
__attribute__((target("ssse3"))) void BgrxToBgrSsse3(const std::uint8_t* src, std::uint8_t* dst, int width) {
    const __m128i pack = _mm_setr_epi8(0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1);
    int j = 0;
    for (; j + 6 <= width; j += 4) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + 4 * j));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + 3 * j), _mm_shuffle_epi8(v, pack));
    }
    BgrxToBgrPlain(src + 4 * j, dst + 3 * j, width - j);
}

const bool hasSsse3 = __builtin_cpu_supports("ssse3");
#endif

}  // namespace

void BgrRowToBgrx(const std::uint8_t* src, std::uint8_t* dst, int width) {
#if defined(__x86_64__) || defined(__i386__)
    if (hasSsse3) return BgrToBgrxSsse3(src, dst, width);
#endif
    BgrToBgrxPlain(src, dst, width);
}

void BgrxRowToBgr(const std::uint8_t* src, std::uint8_t* dst, int width) {
#if defined(__x86_64__) || defined(__i386__)
    if (hasSsse3) return BgrxToBgrSsse3(src, dst, width);
#endif
    BgrxToBgrPlain(src, dst, width);
}

}  // namespace forms
