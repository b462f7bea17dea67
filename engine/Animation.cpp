#include "engine/Animation.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/Dispatch.h"
#include "engine/FastFrame.h"
#include "engine/Reference.h"
#include "engine/StepCheck.h"
#include "engine/X87Precision.h"

namespace engine {

std::int32_t MapWidth = 0;
std::int32_t MapHeight = 0;
TEscapeMap EscapeMap;
std::int32_t FramePhase = 0;
float ParamRe = 0;
float ParamIm = 0;
float StepX = 0;
float StepY = 0;
FrameCache AnimationCache;
std::size_t CacheBudget = CacheBudgetFromEnvironment();

namespace {

// Decimal constants at extended precision.
const long double kPi = 3.14159265L;
const long double kHalfAxisRe = 0.008L;
const long double kCentreRe = -0.195L;
const long double kHalfAxisIm = 0.01L;
const long double kCentreIm = 0.66L;

void CheckFrame(const FramePicture& frame) {
    if (frame.Width() != MapWidth || frame.Height() != MapHeight || EscapeMap.Empty())
        throw std::logic_error("RenderFrame needs InitAnimation and a " + std::to_string(MapWidth) + "x" +
                               std::to_string(MapHeight) + " frame picture, got " + std::to_string(frame.Width()) +
                               "x" + std::to_string(frame.Height()));
}

// The vector kernels of the chosen path, or nullptr for the plain loops
// (also for a map or a c the kernels are not made for).
const KernelSet* FastKernels() {
    const KernelSet* kernels = ActiveKernels();
    return kernels && FastPathFits(MapWidth, MapHeight) && FastStepHandles(ParamRe, ParamIm) ? kernels : nullptr;
}

}  // namespace

namespace {

// The computed half of the map, rows 0 .. (MapHeight - 1) / 2, as it stands
// once the frame is done: the middle row of an odd height with its mirrored
// left half, so that mirroring it again changes nothing.
std::size_t CachedBytes() { return static_cast<std::size_t>(MapWidth) * ((MapHeight + 1) / 2); }

// The rows below the computed half, each the reverse of its mirror row.
void MirrorLowerRows() {
    const int w = MapWidth, h = MapHeight;
    for (int r = (h - 1) / 2 + 1; r < h; ++r) {
        std::uint8_t* row = EscapeMap.Row(r);
        const std::uint8_t* mirror = EscapeMap.Row(h - 1 - r);
        for (int j = 0; j < w; ++j) row[j] = mirror[w - 1 - j];
    }
}

}  // namespace

void InitAnimation() {
    EscapeMap.Create(MapWidth, MapHeight);
    FramePhase = 0;
    AnimationCache.Reserve(CacheBudget);
}

void FinalizeAnimation() {
    EscapeMap.Release();
    AnimationCache.Reserve(0);
}

void ComputeEscapeMap() {
    if (const KernelSet* kernels = FastKernels()) {
        FastFrame(*kernels, true, true, false, nullptr);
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

void PaintFramePicture(const FramePicture& frame) {
    if (const KernelSet* kernels = FastKernels()) {
        FastFrame(*kernels, false, false, true, &frame);
        return;
    }
    const int w = MapWidth, h = MapHeight;
    for (int r = 0; r < h; ++r) {
        std::uint8_t* px = frame.ScanLine(r);
        const std::uint8_t* cells = EscapeMap.Row(r);
        for (int j = 0; j < w; ++j) {
            const std::uint8_t v = cells[j];
            px[3 * j] = static_cast<std::uint8_t>(200 - v);
            px[3 * j + 1] = static_cast<std::uint8_t>(160 - v);
            px[3 * j + 2] = static_cast<std::uint8_t>(160 - v);
        }
    }
}

void RenderFrame(const FramePicture& frame) {
    CheckFrame(frame);
    X87ExtendedPrecision extended;

    FramePhase = FramePhase + 1;
    if (FramePhase >= kPhaseCount) FramePhase = 0;

    const long double angle = (FramePhase * kPi) / 40;
    ParamRe = static_cast<float>(sinl(angle) * kHalfAxisRe + kCentreRe);
    ParamIm = static_cast<float>(cosl(angle) * kHalfAxisIm + kCentreIm);

    StepX = static_cast<float>(3.0L / MapWidth);
    StepY = static_cast<float>(3.0L / MapHeight);

    const FrameKey key = FrameKey::Of(ParamRe, ParamIm, StepX, StepY, MapWidth, MapHeight);
    const bool cached = AnimationCache.Restore(key, EscapeMap.Row(0), CachedBytes());
    if (const KernelSet* kernels = FastKernels()) {
        // The last steps in one pass of the worker pool.
        FastFrame(*kernels, !cached, true, true, &frame);
    } else {
        if (cached)
            MirrorLowerRows();
        else
            ComputeEscapeMap();
        PaintFramePicture(frame);
    }
    if (!cached) AnimationCache.Store(key, EscapeMap.Row(0), CachedBytes());
}

}  // namespace engine
