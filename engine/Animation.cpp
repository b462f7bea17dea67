#include "engine/Animation.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/Dispatch.h"
#include "engine/FastFrame.h"
#include "engine/FrameSteps.h"
#include "engine/Palette.h"
#include "engine/Reference.h"
#include "engine/RowChanges.h"
#include "engine/StepCheck.h"
#include "engine/X87Precision.h"

namespace engine {

namespace {

// Decimal constants at extended precision.
// π to eight decimals, not a more exact one: c, and so every frame's bits, follow from this value.
const long double kPi = 3.14159265L;
const long double kHalfAxisRe = 0.008L;
const long double kCentreRe = -0.195L;
const long double kHalfAxisIm = 0.01L;
const long double kCentreIm = 0.66L;

void CheckFrame(const Animation& a, const FramePicture& frame) {
    if (frame.Width() != a.MapWidth || frame.Height() != a.MapHeight || a.EscapeMap.Empty())
        throw std::logic_error("RenderFrame needs InitAnimation and a " + std::to_string(a.MapWidth) + "x" +
                               std::to_string(a.MapHeight) + " frame picture, got " + std::to_string(frame.Width()) +
                               "x" + std::to_string(frame.Height()));
}

// The vector kernels of the chosen path, or nullptr for the plain loops
// (also for a map or a c the kernels are not made for).
const KernelSet* FastKernels(const Animation& a) {
    const KernelSet* kernels = ActiveKernels();
    return kernels && FastPathFits(a.MapWidth, a.MapHeight) && FastStepHandles(a.ParamRe, a.ParamIm) ? kernels
                                                                                                      : nullptr;
}

// The fast path's view of the animation's state.
FastFrameParams FastParams(Animation& a, StartCoordinates* coordinates, const FramePicture* picture,
                           const TEscapeMap* previous = nullptr, RowChange* changes = nullptr) {
    return FastFrameParams{a.MapWidth, a.MapHeight, &a.EscapeMap, JuliaParams{a.ParamRe, a.ParamIm},
                           a.StepX, a.StepY, coordinates, picture, previous, changes};
}

// One cell's pixel: 3 or 4 bytes.
inline void PaintCell(std::uint8_t* px, std::uint8_t v, int bytes) {
    px[0] = static_cast<std::uint8_t>(kBlueBase - v);
    px[1] = static_cast<std::uint8_t>(kGreenBase - v);
    px[2] = static_cast<std::uint8_t>(kRedBase - v);
    if (bytes == 4) px[3] = 0;
}

// The computed half of the map, rows 0 .. (height - 1) / 2, as it stands once
// the frame is done: the middle row of an odd height with its mirrored left
// half, so that mirroring it again changes nothing.
std::size_t CachedBytes(const Animation& a) { return static_cast<std::size_t>(a.MapWidth) * ((a.MapHeight + 1) / 2); }

// The rows below the computed half, each the reverse of its mirror row.
void MirrorLowerRows(Animation& a) {
    const int w = a.MapWidth, h = a.MapHeight;
    for (int r = (h - 1) / 2 + 1; r < h; ++r) {
        std::uint8_t* row = a.EscapeMap.Row(r);
        const std::uint8_t* mirror = a.EscapeMap.Row(h - 1 - r);
        for (int j = 0; j < w; ++j) row[j] = mirror[w - 1 - j];
    }
}

// Whether, the first map taking firstEntry bytes of the room the cache had,
// it should keep steps rather than maps: a loop of kPhaseCount frames has
// about kPhaseCount / 2 maps and as many steps between them, a step packed
// about as small as a map.
bool StepsFirst(std::size_t firstEntry, std::size_t room) { return firstEntry * kPhaseCount > room; }

}  // namespace

void Animation::InitAnimation(int width, int height) {
    // The old maps and the cache go first, so that the new maps can have
    // their memory.
    Cache.Reserve(0);
    cacheReserved_ = false;
    EscapeMap.Release();
    shownMap_.Release();
    MapWidth = width;
    MapHeight = height;
    EscapeMap.Create(MapWidth, MapHeight);
    shownMap_.Create(MapWidth, MapHeight);
    shownValid_ = false;
    changes_.Reset(MapWidth, MapHeight);
    step_.assign(CachedBytes(*this), 0);
    framesRendered_ = 0;
    stepsFirst_ = false;
    FramePhase = 0;
}

void Animation::FinalizeAnimation() {
    EscapeMap.Release();
    shownMap_.Release();
    shownValid_ = false;
    step_.clear();
    step_.shrink_to_fit();
    Cache.Reserve(0);
    cacheReserved_ = false;
}

void Animation::ComputeEscapeMap() {
    if (const KernelSet* kernels = FastKernels(*this)) {
        FastFrame(*kernels, FastParams(*this, &coordinates_, nullptr), FrameStep::Iterate | FrameStep::Mirror);
        return;
    }
    X87ExtendedPrecision extended;
    const int w = MapWidth, h = MapHeight;
    const JuliaParams c{ParamRe, ParamIm};
    // Each computed cell is written, then its mirror through the centre. On the
    // middle row of an odd height the later mirror writes win on the left half.
    for (int i = 0; i <= (h - 1) / 2; ++i) {
        std::uint8_t* row = EscapeMap.Row(i);
        std::uint8_t* mirror = EscapeMap.Row(h - 1 - i);
        const float y = StartCoordinate(i, StepY);
        for (int j = 0; j < w; ++j) {
            const std::uint8_t v = ReferenceEscapeValue(StartCoordinate(j, StepX), y, c);
            row[j] = v;
            mirror[w - 1 - j] = v;
        }
    }
}

void Animation::PaintFramePicture(const FramePicture& frame) {
    if (const KernelSet* kernels = FastKernels(*this)) {
        FastFrame(*kernels, FastParams(*this, nullptr, &frame), FrameStep::Paint);
        return;
    }
    const int w = MapWidth, h = MapHeight;
    const int bytes = BytesPerPixel(frame.Format());
    for (int r = 0; r < h; ++r) {
        std::uint8_t* px = frame.ScanLine(r);
        const std::uint8_t* cells = EscapeMap.Row(r);
        for (int j = 0; j < w; ++j, px += bytes) PaintCell(px, cells[j], bytes);
    }
}

void Animation::PaintChanges(const FramePicture& frame) {
    const int w = MapWidth, h = MapHeight;
    const int bytes = BytesPerPixel(frame.Format());
    for (int r = 0; r < h; ++r) {
        std::uint8_t* px = frame.ScanLine(r);
        const std::uint8_t* cells = EscapeMap.Row(r);
        changes_.Rows()[r] = PaintChangedRuns(cells, shownMap_.Row(r), w, [&](int first, int last) {
            for (int j = first; j < last; ++j) PaintCell(px + j * bytes, cells[j], bytes);
        });
    }
}

bool Animation::KeepStep(FrameCache& cache, const FrameKey& key) {
    if (cache.StepsFull()) return false;
    const std::size_t bytes =
        MakeFrameStep(shownMap_.Row(0), EscapeMap.Row(0), MapWidth, (MapHeight + 1) / 2, step_.data(), step_.size());
    // No bytes: the maps are the same, or the step would not fit.
    if (bytes == 0 && !std::equal(EscapeMap.Row(0), EscapeMap.Row(0) + CachedBytes(*this), shownMap_.Row(0)))
        return false;
    return cache.StoreStep(shownKey_, key, step_.data(), bytes);
}

const FrameChanges& Animation::RenderFrame(const FramePicture& frame, Repaint repaint) {
    CheckFrame(*this, frame);
    X87ExtendedPrecision extended;
    if (framesRendered_ <= kPhaseCount) ++framesRendered_;

    // 160 phases are two turns of 80 frames, not one: at phase p + 80 the
    // rounding of the larger angle gives c another bit now and then.
    FramePhase = FramePhase + 1;
    if (FramePhase >= kPhaseCount) FramePhase = 0;

    const long double angle = (FramePhase * kPi) / 40;
    ParamRe = static_cast<float>(sinl(angle) * kHalfAxisRe + kCentreRe);
    ParamIm = static_cast<float>(cosl(angle) * kHalfAxisIm + kCentreIm);

    StepX = static_cast<float>(3.0L / MapWidth);
    StepY = static_cast<float>(3.0L / MapHeight);

    const FrameKey key = FrameKey::Of(ParamRe, ParamIm, StepX, StepY, MapWidth, MapHeight);
    FrameCache& cache = ActiveCache();
    // Round the loop again, the cache usually holds the step from the map
    // just painted to this one: replayed over both, it writes and paints
    // only what changes, with nothing to unpack whole or compare.
    std::size_t stepBytes = 0;
    const std::uint8_t* step = nullptr;
    // A whole repaint takes the step too where the map itself is not kept,
    // and then paints it all.
    if (shownValid_ && (repaint == Repaint::Changes || !cache.Holds(key)) &&
        (step = cache.RestoreStep(shownKey_, key, step_.data(), step_.size(), &stepBytes))) {
        const bool whole = repaint == Repaint::Whole;
        ApplyFrameStep(step, stepBytes, EscapeMap, whole ? nullptr : &frame, changes_.Rows(), ActiveKernels());
        if (whole) {
            PaintFramePicture(frame);
            changes_.SetWhole();
        } else {
            changes_.Collect();
        }
        shownKey_ = key;
        return changes_;
    }

    // The map just painted becomes the one to compare with; every cell of
    // EscapeMap is written again below.
    std::swap(EscapeMap, shownMap_);
    const bool followsShown = shownValid_;  // shownMap_ holds the map before this one
    const bool changesOnly = repaint == Repaint::Changes && followsShown;
    shownValid_ = false;  // until the picture holds the new frame

    const bool cached = cache.Restore(key, EscapeMap.Row(0), CachedBytes(*this));
    if (const KernelSet* kernels = FastKernels(*this)) {
        // The last steps in one pass of the worker pool.
        const FrameStep finish = FrameStep::Mirror | FrameStep::Paint;
        FastFrame(*kernels,
                  FastParams(*this, &coordinates_, &frame, changesOnly ? &shownMap_ : nullptr,
                             changesOnly ? changes_.Rows() : nullptr),
                  cached ? finish : FrameStep::Iterate | finish);
    } else {
        if (cached)
            MirrorLowerRows(*this);
        else
            ComputeEscapeMap();
        if (changesOnly)
            PaintChanges(frame);
        else
            PaintFramePicture(frame);
    }
    if (!cacheReserved_) {
        Cache.Reserve(sharedCache_ ? 0 : CacheBudget);
        cacheReserved_ = true;
    }
    if (changesOnly)
        changes_.Collect();
    else
        changes_.SetWhole();
    shownValid_ = true;
    if (!cached) {
        // Where the loop's maps and steps together would not fit, a frame
        // that follows the one shown keeps its step rather than its map: from
        // the second time round every frame is then replayed, where a map
        // would only save this frame's iteration.
        if (!(stepsFirst_ && followsShown && KeepStep(cache, key))) {
            const std::size_t usedBefore = cache.Used();
            if (cache.Store(key, EscapeMap.Row(0), CachedBytes(*this)) && framesRendered_ == 1)
                stepsFirst_ = StepsFirst(cache.Used() - usedBefore, cache.Budget() - usedBefore);
        }
    } else if (changesOnly && framesRendered_ > kPhaseCount) {
        // The step from the map before to this one, for the next time round.
        // Only once the loop has come round: every map that fits is in by
        // then, and no step takes a map's room. (Not for a whole repaint:
        // that takes the map, which is kept.)
        KeepStep(cache, key);
    }
    shownKey_ = key;
    return changes_;
}

}  // namespace engine
