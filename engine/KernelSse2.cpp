// The kernels for SSE2, which every x86-64 processor (and every processor the
// 32-bit build supports) has: 2 lanes, lane masks as all-ones lanes.
#include <emmintrin.h>

#include <cstring>

#include "engine/Kernels.h"
#include "engine/Palette.h"
#include "engine/RowTails.h"

namespace engine {
namespace {

// A pixel as the four bytes blue, green, red, 0 for an escape value, wrapping
// per byte like the plain palette.
struct PixelTable {
    std::uint32_t bgr[256];
};

constexpr PixelTable MakePixelTable() {
    PixelTable t{};
    for (int v = 0; v < 256; ++v)
        t.bgr[v] = static_cast<std::uint32_t>((kBlueBase - v) & 0xFF) |
                   static_cast<std::uint32_t>((kGreenBase - v) & 0xFF) << 8 |
                   static_cast<std::uint32_t>((kRedBase - v) & 0xFF) << 16;
    return t;
}

constexpr PixelTable kPixels = MakePixelTable();

struct Sse2 {
    static constexpr int kLanes = 2;
    using Vec = __m128d;
    using Mask = __m128d;

    static void Opaque(Vec& v) { __asm__("" : "+x"(v)); }
    static Vec Zero() { return _mm_setzero_pd(); }
    static Vec Set1(double v) { return _mm_set1_pd(v); }
    static Vec FromBits(std::uint64_t bits) {
        const int high = static_cast<int>(bits >> 32), low = static_cast<int>(bits & 0xFFFFFFFFu);
        return _mm_castsi128_pd(_mm_set_epi32(high, low, high, low));
    }
    static Vec LaneIndex() { return _mm_setr_pd(0, 1); }
    static Vec Load(const double* p) { return _mm_loadu_pd(p); }
    static void Store(double* p, Vec v) { _mm_storeu_pd(p, v); }
    static Vec Add(Vec a, Vec b) { return _mm_add_pd(a, b); }
    static Vec Sub(Vec a, Vec b) { return _mm_sub_pd(a, b); }
    static Vec Mul(Vec a, Vec b) { return _mm_mul_pd(a, b); }
    static Vec MulAdd(Vec a, Vec b, Vec c) { return _mm_add_pd(_mm_mul_pd(a, b), c); }
    static Vec Max(Vec a, Vec b) { return _mm_max_pd(a, b); }
    // fl(uu - vv) and the box test on the squares (no fused multiply-add).
    static Vec DiffSquares(Vec, Vec uu, Vec vv) { return Sub(uu, vv); }
    static Mask InsideIn(Mask in, Vec, Vec, Vec uu, Vec vv, Vec, Vec limitSquared) {
        return And(in, LessEqual(Max(uu, vv), limitSquared));
    }
    static Vec And(Vec a, Vec b) { return _mm_and_pd(a, b); }
    static Vec AddBits(Vec a, Vec b) { return _mm_castsi128_pd(_mm_add_epi64(_mm_castpd_si128(a), _mm_castpd_si128(b))); }
    // Lanes of `in` where a and w share a set bit, for windows within the
    // low 32 bits: the low halves decide, copied to both halves.
    static Mask AnyBitsIn(Mask in, Vec a, Vec w) {
        const __m128i low = _mm_cmpeq_epi32(_mm_castpd_si128(And(a, w)), _mm_setzero_si128());
        return AndNot(in, _mm_castsi128_pd(_mm_shuffle_epi32(low, _MM_SHUFFLE(2, 2, 0, 0))));
    }
    static Mask AbsAtLeastIn(Mask in, Vec d, Vec t) {
        return And(in, _mm_cmpge_pd(_mm_andnot_pd(_mm_set1_pd(-0.0), d), t));
    }
    static Mask LessEqual(Vec a, Vec b) { return _mm_cmple_pd(a, b); }
    static Mask GreaterEqualIn(Mask in, Vec a, Vec b) { return _mm_and_pd(in, _mm_cmpge_pd(a, b)); }
    static Vec SubIn(Mask in, Vec t, Vec s) { return _mm_sub_pd(t, _mm_and_pd(in, s)); }
    static Vec Blend(Vec old, Mask m, Vec v) { return _mm_or_pd(_mm_and_pd(m, v), _mm_andnot_pd(m, old)); }
    static Mask All() { return _mm_castsi128_pd(_mm_set1_epi32(-1)); }
    static Mask None() { return _mm_setzero_pd(); }
    static Mask Not(Mask m) { return _mm_xor_pd(m, All()); }
    static Mask AndNot(Mask a, Mask b) { return _mm_andnot_pd(b, a); }
    static Mask Or(Mask a, Mask b) { return _mm_or_pd(a, b); }
    // As on AVX2: all-ones lanes where a window is clear or |u'| is small,
    // dead lanes included. The windows lie in the low 32 bits, which decide.
    using Suspects = Mask;
    static Suspects NoSuspects() { return None(); }
    static Suspects Suspect(Suspects s, Mask, Vec ru, Vec au, Vec av, Vec windowX, Vec windowY, Vec absBits,
                            Vec smallest) {
        const __m128i zero = _mm_setzero_si128();
        const __m128i clear = _mm_or_si128(_mm_cmpeq_epi32(_mm_castpd_si128(And(au, windowX)), zero),
                                           _mm_cmpeq_epi32(_mm_castpd_si128(And(av, windowY)), zero));
        const Vec small = _mm_cmplt_pd(And(ru, absBits), smallest);
        return Or(s, Or(small, _mm_castsi128_pd(_mm_shuffle_epi32(clear, _MM_SHUFFLE(2, 2, 0, 0)))));
    }
    static bool AnySuspect(Suspects s) { return Any(s); }
    static bool Any(Mask m) { return _mm_movemask_pd(m) != 0; }
    static unsigned Bits(Mask m) { return static_cast<unsigned>(_mm_movemask_pd(m)); }
    static int Count(Mask m) {
        const unsigned bits = Bits(m);
        return static_cast<int>((bits & 1u) + (bits >> 1));
    }
    // Without branches (which lane is done is not predictable): lane 0 of
    // the output is v0 when lane 0 is done, else v1.
    static int Compress(Vec v, Mask m, double* out) {
        const Vec lane0Done = _mm_unpacklo_pd(m, m);
        _mm_storeu_pd(out, Blend(_mm_unpackhi_pd(v, v), lane0Done, v));
        return Count(m);
    }
    // The first element goes to the first done lane: to lane 1 as well when
    // lane 0 is not done.
    static Vec ExpandFrom(Vec old, Mask m, Vec src) {
        const Vec lane0DoneAbove = _mm_unpacklo_pd(_mm_setzero_pd(), m);  // {0, m0}
        const Vec placed = Blend(_mm_unpacklo_pd(src, src), lane0DoneAbove, src);
        return Blend(old, m, placed);
    }

    // Bytes reversed 16 at a time: words reversed by shuffles, then the two
    // bytes of each word swapped.
    static void Reverse(std::uint8_t* dst, const std::uint8_t* src, int n);
    // Two pixels per 8-byte store; each store's last two bytes are rewritten
    // by the next one, and the row's last pixels are written bytewise.
    static void Paint(std::uint8_t* px, const std::uint8_t* cells, int n);
    // 16 pixels from 16 cells: each cell widened to a 32-bit lane, copied
    // into the three colour bytes, and taken from the bases byte by byte.
    static void PaintBgrx(std::uint8_t* px, const std::uint8_t* cells, int n);
};

void Sse2::Reverse(std::uint8_t* dst, const std::uint8_t* src, int n) {
    int k = 0;
    for (; k + 16 <= n; k += 16) {
        __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + n - 16 - k));
        v = _mm_shuffle_epi32(_mm_shufflehi_epi16(_mm_shufflelo_epi16(v, 0x1B), 0x1B), 0x4E);
        v = _mm_or_si128(_mm_slli_epi16(v, 8), _mm_srli_epi16(v, 8));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + k), v);
    }
    ReverseTail(dst, src, k, n);
}

void Sse2::Paint(std::uint8_t* px, const std::uint8_t* cells, int n) {
    int j = 0;
    for (; j + 3 <= n; j += 2) {
        const std::uint64_t two = kPixels.bgr[cells[j]] | static_cast<std::uint64_t>(kPixels.bgr[cells[j + 1]]) << 24;
        std::memcpy(px + 3 * j, &two, sizeof two);
    }
    PaintTail<3>(px, cells, j, n);
}

void Sse2::PaintBgrx(std::uint8_t* px, const std::uint8_t* cells, int n) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i bases = _mm_set1_epi32(static_cast<int>(kBasesBgrx));
    auto store = [&](std::uint8_t* at, __m128i lanes) {
        const __m128i spread = _mm_or_si128(lanes, _mm_or_si128(_mm_slli_epi32(lanes, 8), _mm_slli_epi32(lanes, 16)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(at), _mm_sub_epi8(bases, spread));
    };
    int j = 0;
    for (; j + 16 <= n; j += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(cells + j));
        const __m128i low = _mm_unpacklo_epi8(v, zero), high = _mm_unpackhi_epi8(v, zero);
        store(px + 4 * j, _mm_unpacklo_epi16(low, zero));
        store(px + 4 * j + 16, _mm_unpackhi_epi16(low, zero));
        store(px + 4 * j + 32, _mm_unpacklo_epi16(high, zero));
        store(px + 4 * j + 48, _mm_unpackhi_epi16(high, zero));
    }
    PaintTail<4>(px, cells, j, n);
}

}  // namespace
}  // namespace engine

#include "engine/KernelBody.h"

namespace engine {

extern const KernelSet kSse2Kernels = MakeKernelSet<Sse2, 3, 5>("sse2");

}  // namespace engine
