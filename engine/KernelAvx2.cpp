// The kernels for AVX2 with FMA: 4 lanes, lane masks as all-ones lanes,
// refills by table-driven permutes. Compiled with the AVX2 flags (see
// CMakeLists.txt); only reached when the processor has them.
#include <immintrin.h>

#include "engine/Kernels.h"
#include "engine/RowPassesAvx2.h"

namespace engine {
namespace {

// For each 4-bit lane mask: 32-bit indices that move the masked lanes to the
// front (compress), and that give the r-th masked lane the r-th source
// element (expand).
struct PermuteTables {
    int compress[16][8];
    int expand[16][8];
};

constexpr PermuteTables MakePermuteTables() {
    PermuteTables t{};
    for (int m = 0; m < 16; ++m) {
        int slot = 0;
        for (int lane = 0; lane < 4; ++lane)
            if (m >> lane & 1) {
                t.compress[m][2 * slot] = 2 * lane;
                t.compress[m][2 * slot + 1] = 2 * lane + 1;
                t.expand[m][2 * lane] = 2 * slot;
                t.expand[m][2 * lane + 1] = 2 * slot + 1;
                ++slot;
            }
    }
    return t;
}

constexpr PermuteTables kPermute = MakePermuteTables();

struct Avx2 : RowPassesAvx2 {
    static constexpr int kLanes = 4;
    using Vec = __m256d;
    using Mask = __m256d;

    static void Opaque(Vec& v) { __asm__("" : "+x"(v)); }
    static Vec Zero() { return _mm256_setzero_pd(); }
    static Vec Set1(double v) { return _mm256_set1_pd(v); }
    static Vec FromBits(std::uint64_t bits) {
        return _mm256_castsi256_pd(_mm256_set1_epi64x(static_cast<long long>(bits)));
    }
    static Vec LaneIndex() { return _mm256_setr_pd(0, 1, 2, 3); }
    static Vec Load(const double* p) { return _mm256_loadu_pd(p); }
    static void Store(double* p, Vec v) { _mm256_storeu_pd(p, v); }
    static Vec Add(Vec a, Vec b) { return _mm256_add_pd(a, b); }
    static Vec Sub(Vec a, Vec b) { return _mm256_sub_pd(a, b); }
    static Vec Mul(Vec a, Vec b) { return _mm256_mul_pd(a, b); }
    static Vec MulAdd(Vec a, Vec b, Vec c) { return _mm256_fmadd_pd(a, b, c); }
    static Vec Max(Vec a, Vec b) { return _mm256_max_pd(a, b); }
    // fl(uu - vv) and the box test on the squares: the box test needs uu
    // anyway, so a fused u u - vv would save nothing here.
    static Vec DiffSquares(Vec, Vec uu, Vec vv) { return Sub(uu, vv); }
    static Mask InsideIn(Mask in, Vec, Vec, Vec uu, Vec vv, Vec, Vec limitSquared) {
        return And(in, LessEqual(Max(uu, vv), limitSquared));
    }
    static Vec And(Vec a, Vec b) { return _mm256_and_pd(a, b); }
    static Vec AddBits(Vec a, Vec b) {
        return _mm256_castsi256_pd(_mm256_add_epi64(_mm256_castpd_si256(a), _mm256_castpd_si256(b)));
    }
    // Lanes of `in` where a and w share a set bit.
    static Mask AnyBitsIn(Mask in, Vec a, Vec w) {
        const __m256i none = _mm256_cmpeq_epi64(_mm256_castpd_si256(And(a, w)), _mm256_setzero_si256());
        return AndNot(in, _mm256_castsi256_pd(none));
    }
    static Mask AbsAtLeastIn(Mask in, Vec d, Vec t) {
        return And(in, _mm256_cmp_pd(_mm256_andnot_pd(_mm256_set1_pd(-0.0), d), t, _CMP_GE_OQ));
    }
    static Mask LessEqual(Vec a, Vec b) { return _mm256_cmp_pd(a, b, _CMP_LE_OQ); }
    static Mask GreaterEqualIn(Mask in, Vec a, Vec b) { return _mm256_and_pd(in, _mm256_cmp_pd(a, b, _CMP_GE_OQ)); }
    static Vec SubIn(Mask in, Vec t, Vec s) { return _mm256_sub_pd(t, _mm256_and_pd(in, s)); }
    static Mask All() { return _mm256_castsi256_pd(_mm256_set1_epi64x(-1)); }
    static Mask None() { return _mm256_setzero_pd(); }
    static Mask Not(Mask m) { return _mm256_xor_pd(m, All()); }
    static Mask AndNot(Mask a, Mask b) { return _mm256_andnot_pd(b, a); }
    static Mask Or(Mask a, Mask b) { return _mm256_or_pd(a, b); }
    // The common path gathers all-ones lanes where a window is clear or |u'|
    // is small, without masking out the dead lanes: their coordinates grow
    // without bound, to infinities and NaNs whose windows are not clear, so
    // they only now and then send a step the slow way.
    using Suspects = Mask;
    static Suspects NoSuspects() { return None(); }
    static Suspects Suspect(Suspects s, Mask, Vec ru, Vec au, Vec av, Vec windowX, Vec windowY, Vec absBits,
                            Vec smallest) {
        const __m256i zero = _mm256_setzero_si256();
        const __m256i clearX = _mm256_cmpeq_epi64(_mm256_castpd_si256(And(au, windowX)), zero);
        const __m256i clearY = _mm256_cmpeq_epi64(_mm256_castpd_si256(And(av, windowY)), zero);
        const Vec small = _mm256_cmp_pd(And(ru, absBits), smallest, _CMP_LT_OQ);
        return Or(s, Or(small, _mm256_castsi256_pd(_mm256_or_si256(clearX, clearY))));
    }
    static bool AnySuspect(Suspects s) { return Any(s); }
    static bool Any(Mask m) { return _mm256_movemask_pd(m) != 0; }
    static unsigned Bits(Mask m) { return static_cast<unsigned>(_mm256_movemask_pd(m)); }
    static int Count(Mask m) { return __builtin_popcount(Bits(m)); }
    static int Compress(Vec v, Mask m, double* out) {
        const unsigned bits = Bits(m);
        const __m256i order = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(kPermute.compress[bits]));
        _mm256_storeu_pd(out, _mm256_castps_pd(_mm256_permutevar8x32_ps(_mm256_castpd_ps(v), order)));
        return __builtin_popcount(bits);
    }
    static Vec ExpandFrom(Vec old, Mask m, Vec src) {
        const __m256i order = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(kPermute.expand[Bits(m)]));
        return _mm256_blendv_pd(old, _mm256_castps_pd(_mm256_permutevar8x32_ps(_mm256_castpd_ps(src), order)), m);
    }
};

}  // namespace
}  // namespace engine

#include "engine/KernelBody.h"

namespace engine {

extern const KernelSet kAvx2Kernels = MakeKernelSet<Avx2, 4, 5>("avx2");

}  // namespace engine
