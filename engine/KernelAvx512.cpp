// The kernels for AVX-512 (F, DQ, BW, VL) with FMA: 8 lanes, lane masks in
// mask registers, refills by compress and expand. Compiled with the AVX-512
// flags (see CMakeLists.txt); only reached when the processor has them.
// The headers fill "undefined" vectors from themselves (for the unmasked
// minimum and rounding below), which GCC reports as uninitialised.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#pragma GCC diagnostic ignored "-Wuninitialized"
#include <immintrin.h>
#pragma GCC diagnostic pop


#include "engine/Kernels.h"
#include "engine/RowPassesAvx2.h"
#include "engine/StepCheck.h"

namespace engine {
namespace {

struct Avx512 : RowPassesAvx2 {
    static constexpr int kLanes = 8;
    using Vec = __m512d;
    using Mask = __mmask8;

    static void Opaque(Vec& v) { __asm__("" : "+v"(v)); }
    static Vec Zero() { return _mm512_setzero_pd(); }
    static Vec Set1(double v) { return _mm512_set1_pd(v); }
    static Vec FromBits(std::uint64_t bits) { return _mm512_castsi512_pd(_mm512_set1_epi64(static_cast<long long>(bits))); }
    static Vec LaneIndex() { return _mm512_setr_pd(0, 1, 2, 3, 4, 5, 6, 7); }
    static Vec Load(const double* p) { return _mm512_loadu_pd(p); }
    static void Store(double* p, Vec v) { _mm512_storeu_pd(p, v); }
    static Vec Add(Vec a, Vec b) { return _mm512_add_pd(a, b); }
    static Vec Mul(Vec a, Vec b) { return _mm512_mul_pd(a, b); }
    static Vec MulAdd(Vec a, Vec b, Vec c) { return _mm512_fmadd_pd(a, b, c); }
    // fl(u u - vv): u u is exact, so this rounds once, as fl(uu - vv) does.
    static Vec DiffSquares(Vec u, Vec, Vec vv) { return _mm512_fmsub_pd(u, u, vv); }
    // max(uu, vv) <= limit^2 exactly when max(|u|, |v|) <= limit (the squares
    // are exact): one range instruction (largest magnitude, sign cleared)
    // instead of two products and a maximum.
    static Mask InsideIn(Mask in, Vec u, Vec v, Vec, Vec, Vec limit, Vec) {
        return _mm512_mask_cmp_pd_mask(in, _mm512_range_pd(u, v, 0x0B), limit, _CMP_LE_OQ);
    }
    static Vec And(Vec a, Vec b) { return _mm512_and_pd(a, b); }
    static Vec AndNot(Vec a, Vec b) { return _mm512_andnot_pd(b, a); }
    static Vec AddBits(Vec a, Vec b) {
        return _mm512_castsi512_pd(_mm512_add_epi64(_mm512_castpd_si512(a), _mm512_castpd_si512(b)));
    }
    // Lanes of `in` where a and w share a set bit: one test instruction.
    static Mask AnyBitsIn(Mask in, Vec a, Vec w) {
        return _mm512_mask_test_epi64_mask(in, _mm512_castpd_si512(a), _mm512_castpd_si512(w));
    }
    static Mask AbsAtLeastIn(Mask in, Vec d, Vec t) { return _mm512_mask_cmp_pd_mask(in, _mm512_abs_pd(d), t, _CMP_GE_OQ); }
    static Mask GreaterEqualIn(Mask in, Vec a, Vec b) { return _mm512_mask_cmp_pd_mask(in, a, b, _CMP_GE_OQ); }
    static Vec SubIn(Mask in, Vec t, Vec s) { return _mm512_mask_sub_pd(t, in, t, s); }
    static Mask All() { return 0xFF; }
    static Mask None() { return 0; }
    static Mask Not(Mask m) { return static_cast<Mask>(~m); }
    static Mask AndNot(Mask a, Mask b) { return static_cast<Mask>(a & ~b); }
    static bool Any(Mask m) { return m != 0; }
    // Lane masks are slow to make and combine here, so the exactness test of
    // the common path stays in vector registers: a lane is suspect when one
    // of its windows (see StepCheck.h) is clear or |u'| is below the
    // smallest proven value, and then the unsigned minimum below is 0. One
    // minimum gathers all lanes of all vectors; dead lanes are left out.
    using Suspects = __m512i;
    static Suspects NoSuspects() { return _mm512_set1_epi64(-1); }
    static Suspects Suspect(Suspects s, Mask live, Vec ru, Vec au, Vec av, Vec windowX, Vec windowY, Vec absBits,
                            Vec) {
        const __m512i wx = _mm512_castpd_si512(And(au, windowX)), wy = _mm512_castpd_si512(And(av, windowY));
        // |ru| cut down to a multiple of 2^-15 (the smallest proven value):
        // zero exactly when |ru| is below it.
        static_assert(2 * kSmallestProvenX == 0x1p-15, "the cut below keeps 15 fraction bits");
        const __m512i large =
            _mm512_castpd_si512(_mm512_roundscale_pd(And(ru, absBits), 15 << 4 | _MM_FROUND_TO_ZERO | _MM_FROUND_NO_EXC));
        return _mm512_mask_min_epu64(s, live, s, _mm512_min_epu64(_mm512_min_epu64(wx, wy), large));
    }
    static bool AnySuspect(Suspects s) { return _mm512_testn_epi64_mask(s, s) != 0; }
    static unsigned Bits(Mask m) { return m; }
    static int Count(Mask m) { return __builtin_popcount(m); }
    static int Compress(Vec v, Mask m, double* out) {
        _mm512_storeu_pd(out, _mm512_maskz_compress_pd(m, v));
        return Count(m);
    }
    static Vec ExpandFrom(Vec old, Mask m, Vec src) { return _mm512_mask_expand_pd(old, m, src); }
};

}  // namespace
}  // namespace engine

#include "engine/KernelBody.h"

namespace engine {

extern const KernelSet kAvx512Kernels = MakeKernelSet<Avx512, 4, 5>("avx512");

}  // namespace engine
