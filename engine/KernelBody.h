#pragma once
// The iteration, mirror and palette passes, written once over a small set of
// vector operations `I` (one set per instruction set, see Kernel*.cpp). Each
// kernel file includes this after defining its operations, so everything here
// has internal linkage and is compiled for that file's instruction set only.
// Keep it free of standard-library calls: an inline library function compiled
// here could be shared by the linker with code that runs on any processor.
//
// What an instruction set supplies (all static members of `I`):
//   kLanes; Vec, kLanes doubles; Mask, a set of lanes; Suspects, whatever
//     gathers the exactness suspects of several vectors most cheaply.
//   Zero, Set1, FromBits, LaneIndex, Load, Store (unaligned): making and
//     moving vectors; Opaque hides a constant from the compiler, so that it
//     stays in a register instead of being rebuilt before every use.
//   Add, Mul, MulAdd (rounded once, like the addition alone: its product is
//     exact), DiffSquares (fl(u u - vv), from whichever of u, uu it prefers),
//     AddBits (64-bit integer addition on the bit patterns), AndNot: the
//     double step and its rounding to floats (see StepCheck.h).
//   AnyBitsIn, AbsAtLeastIn: the lanes whose rounding is proven exact;
//     NoSuspects, Suspect, AnySuspect: one cheap test per step of whether
//     any lane of any vector may be unproven.
//   InsideIn (the box test, on u, v or on the squares), GreaterEqualIn (the
//     tag against the last step), SubIn (the tag's count down in live lanes).
//   All, None, Not, AndNot, Any, Bits, Count: masks, and their lanes as the
//     bits of an integer for the rare settling and the queue.
//   Compress (the lanes of a mask, packed, to memory) and ExpandFrom
//     (consecutive elements into the lanes of a mask): the refills.
//   Reverse, Paint, PaintBgrx: one row of the mirror and the palette passes
//     (3 or 4 bytes a pixel), and the runs of a replayed step.
//
// Vectors in flight (V) and steps per block (B), see Iterator below. Within a
// vector each step is one chain of dependent instructions, so V independent
// vectors fill each other's waits; V is bounded by the registers, as every
// vector keeps its u, v, uu, vv, tag and live lanes beside the 14 constants
// of StepConstants. SSE2 (16 registers, 8 on 32-bit x86) keeps 3. AVX2, with
// 16 registers as well, keeps 4: some values then live in memory, and the
// fourth chain is worth more than their reloads. AVX-512 keeps 4 with room to
// spare: 32 registers, masks in registers of their own, and no uu (fused
// u u - vv, box test on u and v). B is 5 on every set: it must divide the 145
// steps (so that an orbit that stays in the box ends at the end of a block);
// the refills, dearer than a step, come once a block; and a lane whose orbit
// left the box idles until the block ends, so the next divisor, 29, would
// idle lanes for up to 28 steps.
#include <cstddef>
#include <cstdint>

#include "engine/EscapeValues.h"
#include "engine/FirstStep.h"
#include "engine/Kernels.h"
#include "engine/Palette.h"
#include "engine/RowChanges.h"
#include "engine/RowTails.h"
#include "engine/StepCheck.h"
#include "engine/StepReplay.h"

namespace engine {
namespace {

// A lane's tag: 2^52 + (kEscapeBase - steps done) * 2^32 + offset of its
// cell, exact in a double whose low 52 bits then read as that integer. It
// counts down by 2^32 a step; below kTagLast, the tag after kMaxIterations - 1
// steps, all steps are done, and when the lane stops its bits hold the escape
// value and the cell. Offsets stay below 2^31; kDummyOffset marks padding
// lanes.
constexpr double kTagBias = 4503599627370496.0;  // 2^52
constexpr double kTagStep = 4294967296.0;        // 2^32
constexpr double kTagFresh = kTagBias + kEscapeBase * kTagStep;
constexpr double kTagLast = kTagBias + (kEscapeBase - (kMaxIterations - 1)) * kTagStep;
constexpr std::int32_t kDummyOffset = 0x7FFFFFFF;
// A padding point (x = y = 1.5) leaves the box at its first step (y' = 4.5 + im).
constexpr double kDummyStart = 2 * 1.5;
constexpr std::uint64_t kSignBit = std::uint64_t{1} << 63;

// The lanes hold u = 2x and v = 2y, exact doubles of the floats x and y:
//   u' = fl(fl(u u - v v) / 2 + 2 re) = 2 fl(fl(x x - y y) + re),
//   v' = fl(u v + 2 im) = 2 fl((2x) y + im),
// the double step of StepCheck.h scaled by two, which changes no significand
// bit (and saves the doubling of x). The tests scale along: u' is proven
// from 2 kSmallestProvenX up; the low bits are the same.
template <class I>
struct StepConstants {
    typename I::Vec re, im, half, roundX, roundY, belowFloat, windowX, windowY, smallestX, absBits, limit, limitAbs,
        tagStep, tagLast;
    StepConstants(float cre, float cim)
        : re(I::Set1(2.0 * cre)),
          im(I::Set1(2.0 * cim)),
          half(I::Set1(0.5)),
          roundX(I::FromBits(kRoundX)),
          roundY(I::FromBits(kRoundY)),
          belowFloat(I::FromBits(kBelowFloat)),
          windowX(I::FromBits(kWindowX)),
          windowY(I::FromBits(kWindowY)),
          smallestX(I::Set1(2.0 * kSmallestProvenX)),
          absBits(I::FromBits(~kSignBit)),
          limit(I::Set1(4.0 * kInsideLimitSquared)),
          limitAbs(I::Set1(2.0 * kInsideLimit)),
          tagStep(I::Set1(kTagStep)),
          tagLast(I::Set1(kTagLast)) {
        // Made once and kept in registers: left visible, the compiler rebuilds
        // the integer ones before every use.
        I::Opaque(re);
        I::Opaque(im);
        I::Opaque(half);
        I::Opaque(roundX);
        I::Opaque(roundY);
        I::Opaque(belowFloat);
        I::Opaque(windowX);
        I::Opaque(windowY);
        I::Opaque(smallestX);
        I::Opaque(absBits);
        I::Opaque(limit);
        I::Opaque(limitAbs);
        I::Opaque(tagStep);
        I::Opaque(tagLast);
    }
};

// Settles the lanes in `bits` with the extended step (rare: see StepCheck.h);
// u, v and the results are doubled coordinates.
__attribute__((noinline, cold)) void SettleLanes(const double* u, const double* v, unsigned bits, float re,
                                                 float im, double* nu, double* nv) {
    for (int lane = 0; bits != 0; ++lane, bits >>= 1)
        if (bits & 1u) {
            SettleStep(0.5 * u[lane], 0.5 * v[lane], re, im, nu[lane], nv[lane]);
            nu[lane] *= 2;
            nv[lane] *= 2;
        }
}

// The double step of every lane: the unrounded u' in ru, the bit patterns
// of u' and v' plus their rounding constants in au and av (see StepCheck.h),
// and the results rounded to floats in bu and bv. u v and (u u - v v) / 2 are
// exact, so each fused multiply-add rounds once, as the addition alone would.
template <class I>
inline void DoubleStep(typename I::Vec u, typename I::Vec v, typename I::Vec uu, typename I::Vec vv,
                       const StepConstants<I>& k, typename I::Vec& ru, typename I::Vec& au, typename I::Vec& av,
                       typename I::Vec& bu, typename I::Vec& bv) {
    ru = I::MulAdd(I::DiffSquares(u, uu, vv), k.half, k.re);
    const typename I::Vec rv = I::MulAdd(u, v, k.im);
    au = I::AddBits(ru, k.roundX);
    av = I::AddBits(rv, k.roundY);
    bu = I::AndNot(au, k.belowFloat);
    bv = I::AndNot(av, k.belowFloat);
}

// The live lanes whose rounding is not proven exact.
template <class I>
inline typename I::Mask UnsureLanes(typename I::Mask live, typename I::Vec ru, typename I::Vec au,
                                    typename I::Vec av, const StepConstants<I>& k) {
    const typename I::Mask proven =
        I::AnyBitsIn(I::AnyBitsIn(I::AbsAtLeastIn(live, ru, k.smallestX), au, k.windowX), av, k.windowY);
    return I::AndNot(live, proven);
}

// Gathers into `suspects` the live lanes that may be unsure, in a form each
// instruction set finds cheap; it only has to show whether any lane of any
// vector is unsure (the exact lanes are sorted out when it does).
template <class I>
inline typename I::Suspects Suspect(typename I::Suspects suspects, typename I::Mask live, typename I::Vec ru,
                                    typename I::Vec au, typename I::Vec av, const StepConstants<I>& k) {
    return I::Suspect(suspects, live, ru, au, av, k.windowX, k.windowY, k.absBits, k.smallestX);
}

// Replaces bu[n], bv[n] of every vector with unsure lanes by the settled step
// (rare: see StepCheck.h). The double step is made again: cheaper than
// keeping its parts alive through the common path.
template <class I, int V>
__attribute__((noinline, cold)) void SettleVectors(const typename I::Vec* u, const typename I::Vec* v,
                                                   const typename I::Vec* uu, const typename I::Vec* vv,
                                                   const typename I::Mask* live, const StepConstants<I>& k,
                                                   float re, float im, typename I::Vec* bu, typename I::Vec* bv) {
    using Vec = typename I::Vec;
    constexpr int L = I::kLanes;
    for (int n = 0; n < V; ++n) {
        Vec ru, au, av, b1, b2;
        DoubleStep<I>(u[n], v[n], uu[n], vv[n], k, ru, au, av, b1, b2);
        const typename I::Mask unsure = UnsureLanes<I>(live[n], ru, au, av, k);
        if (!I::Any(unsure)) continue;
        double su[L], sv[L], sbu[L], sbv[L];
        I::Store(su, u[n]);
        I::Store(sv, v[n]);
        I::Store(sbu, bu[n]);
        I::Store(sbv, bv[n]);
        SettleLanes(su, sv, I::Bits(unsure), re, im, sbu, sbv);
        bu[n] = I::Load(sbu);
        bv[n] = I::Load(sbv);
    }
}

// One step of every lane: the double step, proven or settled for the live
// lanes, and the squares of the new point.
template <class I>
inline void Step(typename I::Vec& u, typename I::Vec& v, typename I::Vec& uu, typename I::Vec& vv,
                 typename I::Mask live, const StepConstants<I>& k, float re, float im) {
    using Vec = typename I::Vec;
    Vec ru, au, av, bu, bv;
    DoubleStep<I>(u, v, uu, vv, k, ru, au, av, bu, bv);
    if (__builtin_expect(I::AnySuspect(Suspect<I>(I::NoSuspects(), live, ru, au, av, k)), 0))
        SettleVectors<I, 1>(&u, &v, &uu, &vv, &live, k, re, im, &bu, &bv);
    u = bu;
    v = bv;
    uu = I::Mul(bu, bu);
    vv = I::Mul(bv, bv);
}

// One step of V vectors, then the box test: the step counts for every live
// lane, and a lane that leaves the box stops with its tag frozen. The lanes
// that stopped keep stepping (for at most B - 1 steps, harmlessly) until the
// next refill. The exactness test of all V vectors is gathered into one
// value and one branch; only when it fires are the unsure lanes sorted out.
template <class I, int V>
inline void StepAllAndTest(typename I::Vec* u, typename I::Vec* v, typename I::Vec* uu, typename I::Vec* vv,
                           typename I::Vec* tag, typename I::Mask* live, const StepConstants<I>& k, float re,
                           float im) {
    using Vec = typename I::Vec;
    Vec bu[V], bv[V];
    typename I::Suspects suspects = I::NoSuspects();
#pragma GCC unroll 16
    for (int n = 0; n < V; ++n) {
        Vec ru, au, av;
        DoubleStep<I>(u[n], v[n], uu[n], vv[n], k, ru, au, av, bu[n], bv[n]);
        suspects = Suspect<I>(suspects, live[n], ru, au, av, k);
    }
    if (__builtin_expect(I::AnySuspect(suspects), 0)) {
        // Copies: handing out the addresses of the lanes' own variables would
        // keep them in memory, stored at every step.
        Vec cu[V], cv[V], cuu[V], cvv[V], cbu[V], cbv[V];
        typename I::Mask clive[V];
        for (int n = 0; n < V; ++n) {
            cu[n] = u[n];
            cv[n] = v[n];
            cuu[n] = uu[n];
            cvv[n] = vv[n];
            cbu[n] = bu[n];
            cbv[n] = bv[n];
            clive[n] = live[n];
        }
        SettleVectors<I, V>(cu, cv, cuu, cvv, clive, k, re, im, cbu, cbv);
        for (int n = 0; n < V; ++n) {
            bu[n] = cbu[n];
            bv[n] = cbv[n];
        }
    }
#pragma GCC unroll 16
    for (int n = 0; n < V; ++n) {
        u[n] = bu[n];
        v[n] = bv[n];
        uu[n] = I::Mul(bu[n], bu[n]);
        vv[n] = I::Mul(bv[n], bv[n]);
        tag[n] = I::SubIn(live[n], tag[n], k.tagStep);
        live[n] = I::InsideIn(live[n], u[n], v[n], uu[n], vv[n], k.limitAbs, k.limit);
    }
}

// Keeps V vectors of lanes busy. Row by row, the pixels that certainly leave
// the box at their first step (about half of them) get kEscapedAtFirstStep at
// once; the others go to a queue. Every B steps (B divides kMaxIterations, so
// a lane that has not left the box finishes at the end of a block) lanes
// whose orbit ended hand their tag to the log and take the next pixels from
// the queue. The log is written out to the map in batches. Once the rows run
// out, lanes take padding points until every pixel queued has been written.
template <class I, int V, int B>
class Iterator {
    static_assert(kMaxIterations % B == 0, "orbits must end at the end of a block");

public:
    static constexpr int L = I::kLanes;
    static constexpr int kLanesAll = V * L;
    static constexpr int kQueue = 256;
    static constexpr int kLogBatch = 128;

    explicit Iterator(const IterationWork& work) : work_(work), k_(work.re, work.im) {}

    void Run() {
        using Vec = typename I::Vec;
        using Mask = typename I::Mask;
        const StepConstants<I>& k = k_;
        Vec x[V], y[V], xx[V], yy[V], tag[V];
        Mask live[V];
#pragma GCC unroll 16
        for (int v = 0; v < V; ++v) {
            x[v] = y[v] = xx[v] = yy[v] = I::Zero();
            tag[v] = I::Set1(kTagFresh + kDummyOffset);
            live[v] = I::None();
        }
        int logged = 0, head = 0;
        for (;;) {
            if (tail_ - head < kLanesAll) {
                TopUp(head);
                head = 0;
            }
#pragma GCC unroll 16
            for (int v = 0; v < V; ++v) {
                const Mask done = I::Not(live[v]);
                logged += I::Compress(tag[v], done, log_ + logged);
                x[v] = I::ExpandFrom(x[v], done, I::Load(qu_ + head));
                y[v] = I::ExpandFrom(y[v], done, I::Load(qv_ + head));
                tag[v] = I::ExpandFrom(tag[v], done, I::Load(qt_ + head));
                head += I::Count(done);
                xx[v] = I::Mul(x[v], x[v]);
                yy[v] = I::Mul(y[v], y[v]);
                live[v] = I::All();
            }
            if (logged >= kLogBatch || exhausted_) {
                Flush(logged);
                logged = 0;
                if (exhausted_ && finished_ == queued_) return;
            }
#pragma GCC unroll 16
            for (int b = 0; b < B; ++b) StepAllAndTest<I, V>(x, y, xx, yy, tag, live, k, work_.re, work_.im);
#pragma GCC unroll 16
            for (int v = 0; v < V; ++v) live[v] = I::GreaterEqualIn(live[v], tag[v], k.tagLast);
        }
    }

private:
    // Moves the unread entries [head, tail) to the front, so they start at
    // 0, and queues pixels until the queue is nearly full; once the rows run
    // out, pads the queue with padding points so that a refill never reads
    // past its end.
    __attribute__((noinline)) void TopUp(int head) {
        int n = 0;
        for (int i = head; i < tail_; ++i, ++n) {
            qu_[n] = qu_[i];
            qv_[n] = qv_[i];
            qt_[n] = qt_[i];
        }
        tail_ = n;
        while (tail_ <= kQueue - L && !exhausted_) {
            if (column_ < rangeEnd_)
                QueueStarts();
            else if (range_ + 1 < candidates_.count)
                NextRange();
            else
                NextRow();
        }
        if (exhausted_) {
            for (int i = tail_; i < tail_ + kLanesAll + L; ++i) {
                qu_[i] = qv_[i] = kDummyStart;
                qt_[i] = kTagFresh + kDummyOffset;
            }
            tail_ += kLanesAll;
        }
    }

    // Queues pixels of the current range with their start points while the
    // queue has room; works on copies, which the stores into the queue
    // cannot touch.
    void QueueStarts() {
        using Vec = typename I::Vec;
        const double* const columnX = work_.columnX;
        const int end = rangeEnd_;
        const Vec v = I::Set1(2 * rowY_);
        int column = column_, tail = tail_;
        while (column < end && tail <= kQueue - L) {
            const int count = end - column < L ? end - column : L;
            const Vec columns = I::Load(columnX + column);
            I::Store(qu_ + tail, I::Add(columns, columns));
            I::Store(qv_ + tail, v);
            I::Store(qt_ + tail, I::Add(I::Set1(rowTag_ + column), I::LaneIndex()));
            tail += count;
            column += count;
        }
        queued_ += tail - tail_;
        tail_ = tail;
        column_ = column;
    }

    // Moves on to the next candidate range of the row; the columns before it
    // leave the box at their first step.
    void NextRange() {
        ++range_;
        FillEscapedAtFirstStep(column_, candidates_.first[range_]);
        column_ = candidates_.first[range_];
        rangeEnd_ = candidates_.last[range_];
    }

    void NextRow() {
        FillEscapedAtFirstStep(column_, rowEnd_);  // the columns after the last range
        const RowSpan span = TakeRow(work_.rows, rowCursor_);
        if (span.row < 0) {
            exhausted_ = true;
            return;
        }
        rowY_ = work_.rowY[span.row];
        rowStart_ = span.row * work_.width;
        rowTag_ = kTagFresh + static_cast<double>(rowStart_);
        rowEnd_ = span.last;
        candidates_ = FirstStepCandidates(rowY_, work_.columnX, span.first, span.last, work_.re, work_.im);
        range_ = -1;
        column_ = rangeEnd_ = span.first;
        if (candidates_.count > 0) NextRange();
    }

    // Inline 16-byte stores: the gaps are short, and a call to the library's
    // fill costs more than filling them.
    void FillEscapedAtFirstStep(int first, int last) {
        using Bytes16 = unsigned char __attribute__((vector_size(16), aligned(1), may_alias));
        std::uint8_t* p = work_.cells + rowStart_ + first;
        int n = last - first;
        if (n <= 0) return;
        Bytes16 fill;
        for (int i = 0; i < 16; ++i) fill[i] = kEscapedAtFirstStep;
        if (n >= 16) {
            for (; n > 16; n -= 16, p += 16) *reinterpret_cast<Bytes16*>(p) = fill;
            *reinterpret_cast<Bytes16*>(p + n - 16) = fill;  // the last 16, overlapping
            return;
        }
        for (int i = 0; i < n; ++i) p[i] = kEscapedAtFirstStep;
    }

    // Writes the escape values of the logged lanes, skipping padding lanes.
    __attribute__((noinline)) void Flush(int logged) {
        std::uint8_t* const cells = work_.cells;  // a byte store could alias work_
        long long finished = 0;
        for (int e = 0; e < logged; ++e) {
            std::uint64_t bits;
            __builtin_memcpy(&bits, &log_[e], sizeof bits);
            const std::int32_t offset = static_cast<std::int32_t>(bits & 0xFFFFFFFFu);
            if (offset == kDummyOffset) continue;
            cells[offset] = static_cast<std::uint8_t>(bits >> 32);
            ++finished;
        }
        finished_ += finished;
    }

    const IterationWork& work_;
    const StepConstants<I> k_;
    double rowY_ = 0, rowTag_ = 0;
    std::int32_t rowStart_ = 0;
    RowCursor rowCursor_;
    CandidateColumns candidates_{0, {0, 0}, {0, 0}};
    int range_ = 0, column_ = 0, rangeEnd_ = 0, rowEnd_ = 0, tail_ = 0;
    bool exhausted_ = false;
    long long queued_ = 0, finished_ = 0;  // pixels put in the queue, and those written
    // The queue: doubled start coordinates, and tags.
    double qu_[kQueue + kLanesAll + L], qv_[kQueue + kLanesAll + L], qt_[kQueue + kLanesAll + L];
    double log_[kLogBatch + kLanesAll + L];
};

template <class I>
void StepPoints(const float* x, const float* y, int count, float re, float im, float* nx, float* ny) {
    constexpr int L = I::kLanes;
    const StepConstants<I> k(re, im);
    for (int first = 0; first < count; first += L) {
        const int n = count - first < L ? count - first : L;
        double bx[L], by[L];
        for (int i = 0; i < L; ++i) {
            bx[i] = i < n ? 2.0 * x[first + i] : 0.0;
            by[i] = i < n ? 2.0 * y[first + i] : 0.0;
        }
        typename I::Vec vx = I::Load(bx), vy = I::Load(by);
        typename I::Vec vxx = I::Mul(vx, vx), vyy = I::Mul(vy, vy);
        Step<I>(vx, vy, vxx, vyy, I::All(), k, re, im);
        I::Store(bx, vx);
        I::Store(by, vy);
        for (int i = 0; i < n; ++i) {
            nx[first + i] = static_cast<float>(0.5 * bx[i]);
            ny[first + i] = static_cast<float>(0.5 * by[i]);
        }
    }
}

// The computed half of the map is rows 0..m, m = (height - 1) / 2; for an odd
// height only the right half of row m (from column width / 2) is iterated.
// The rest is mirrored through the centre, which leaves the map exactly as
// writing each cell and then its mirror cell, column by column, would.
// Given the map the picture shows, only the cells that differ are painted.
template <class I>
void FinishRows(const FinishWork& work, int firstRow, int lastRow) {
    const int w = work.width, h = work.height, m = (h - 1) / 2;
    for (int r = firstRow; r < lastRow; ++r) {
        std::uint8_t* row = work.cells + static_cast<std::ptrdiff_t>(r) * w;
        if (work.mirror) {
            if (r > m)
                I::Reverse(row, work.cells + static_cast<std::ptrdiff_t>(h - 1 - r) * w, w);
            else if (r == m && (h & 1))
                I::Reverse(row, row + (w - w / 2), w / 2);
        }
        if (!work.paint) continue;
        std::uint8_t* px = work.pixels + static_cast<std::ptrdiff_t>(r) * work.stride;
        if (work.previous) {
            const std::uint8_t* before = work.previous + static_cast<std::ptrdiff_t>(r) * w;
            if (work.bgrx32)
                work.changes[r] = PaintChangedRuns(row, before, w, [&](int first, int last) {
                    I::PaintBgrx(px + 4 * first, row + first, last - first);
                });
            else
                work.changes[r] = PaintChangedRuns(row, before, w, [&](int first, int last) {
                    I::Paint(px + 3 * first, row + first, last - first);
                });
        } else if (work.bgrx32) {
            I::PaintBgrx(px, row, w);
        } else {
            I::Paint(px, row, w);
        }
    }
}

// The entry points of a kernel set. 32-bit Windows keeps its stacks only
// 4-byte aligned, so on i386 each entry realigns the stack for the vector
// code below it.
#if defined(__i386__)
#define VELTRANE_KERNEL_ENTRY __attribute__((force_align_arg_pointer))
#else
#define VELTRANE_KERNEL_ENTRY
#endif

template <class I, int V, int B>
struct Entries {
    VELTRANE_KERNEL_ENTRY static void Iterate(const IterationWork& work) {
        Iterator<I, V, B> iterator(work);
        iterator.Run();
    }
    VELTRANE_KERNEL_ENTRY static void Finish(const FinishWork& work, int firstRow, int lastRow) {
        FinishRows<I>(work, firstRow, lastRow);
    }
    VELTRANE_KERNEL_ENTRY static void Replay(const std::uint8_t* step, std::size_t bytes, const StepWork& work) {
        const bool bgrx32 = work.bgrx32;
        ReplayStepRecords(
            step, bytes, work,
            [bgrx32](std::uint8_t* px, const std::uint8_t* cells, int n) {
                if (bgrx32)
                    I::PaintBgrx(px, cells, n);
                else
                    I::Paint(px, cells, n);
            },
            [](std::uint8_t* dst, const std::uint8_t* src, int n) { I::Reverse(dst, src, n); });
    }
    VELTRANE_KERNEL_ENTRY static void Step(const float* x, const float* y, int count, float re, float im, float* nx,
                                           float* ny) {
        StepPoints<I>(x, y, count, re, im, nx, ny);
    }
};

// What a kernel file exports: the entries of instruction set I, under `name`.
template <class I, int V, int B>
constexpr KernelSet MakeKernelSet(const char* name) {
    return {name, Entries<I, V, B>::Iterate, Entries<I, V, B>::Finish, Entries<I, V, B>::Replay, Entries<I, V, B>::Step};
}

}  // namespace
}  // namespace engine
