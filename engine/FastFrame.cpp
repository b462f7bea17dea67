#include "engine/FastFrame.h"

#include <xmmintrin.h>

#include <atomic>
#include <cstring>
#include <thread>
#include <vector>

#include "engine/Paths.h"
#include "engine/Reference.h"
#include "engine/WorkerPool.h"
#include "engine/X87Precision.h"

namespace engine {

struct RowSource {
    std::atomic<int> next{0};
    int fullRows = 0;     // rows 0 .. fullRows - 1, every column
    int middleRow = -1;   // for an odd height: the middle row, from middleFirst
    int middleFirst = 0;
    int width = 0;
    int runDivisor = 1;   // a claimed run is about 1 / runDivisor of the rows left
};

RowSpan TakeRow(RowSource* source, RowCursor& cursor) {
    if (cursor.next >= cursor.end) {
        // Rows are claimed in runs, so that the threads seldom meet on the
        // shared counter; the runs shrink to single rows near the end, so
        // that they finish together.
        const int rows = source->fullRows + (source->middleRow >= 0 ? 1 : 0);
        const int left = rows - source->next.load(std::memory_order_relaxed);
        const int run = left / source->runDivisor > 1 ? left / source->runDivisor : 1;
        cursor.next = source->next.fetch_add(run, std::memory_order_relaxed);
        cursor.end = cursor.next + run < rows ? cursor.next + run : rows;
        if (cursor.next >= cursor.end) return {-1, 0, 0};
    }
    const int i = cursor.next++;
    if (i < source->fullRows) return {i, 0, source->width};
    return {source->middleRow, source->middleFirst, source->width};
}

namespace {

// The SSE rounding the kernels rely on: nearest-even, no flushing of tiny
// values to zero, whatever the caller (or a driver) has set.
class DefaultSseMode {
public:
    DefaultSseMode() : saved_(_mm_getcsr()) { _mm_setcsr(0x1F80); }
    ~DefaultSseMode() { _mm_setcsr(saved_); }
    DefaultSseMode(const DefaultSseMode&) = delete;
    DefaultSseMode& operator=(const DefaultSseMode&) = delete;

private:
    unsigned saved_;
};

struct FrameTask {
    const KernelSet* kernels = nullptr;
    bool iterate = false;
    IterationWork iteration{};
    RowSource rows;
    FinishWork finish{};
    std::atomic<int> arrived{0};
    std::atomic<int> nextFinishRow{0};
};

// Rows of the mirror and palette passes are handed out in small bands, so
// that a thread the system holds back delays the frame by one band at most.
constexpr int kFinishBand = 32;

void WaitForAll(std::atomic<int>& arrived, int parts) {
    arrived.fetch_add(1, std::memory_order_acq_rel);
    for (int spins = 0; arrived.load(std::memory_order_acquire) < parts; ++spins) {
        if (spins < 4096)
            _mm_pause();
        else
            std::this_thread::yield();
    }
}

void RunPart(void* context, int /*part*/, int parts) {
    FrameTask& task = *static_cast<FrameTask*>(context);
    DefaultSseMode sse;
    // The lanes the kernels settle use the x87 unit: set it once for the part
    // (threads of Windows start at 53 bits).
    X87ExtendedPrecision extended;
    if (task.iterate) {
        task.kernels->iterate(task.iteration);
        // The mirror pass reads rows that other threads iterated.
        WaitForAll(task.arrived, parts);
    }
    if (task.finish.mirror || task.finish.paint) {
        const int h = task.finish.height;
        for (int first = task.nextFinishRow.fetch_add(kFinishBand); first < h;
             first = task.nextFinishRow.fetch_add(kFinishBand))
            task.kernels->finish(task.finish, first, first + kFinishBand < h ? first + kFinishBand : h);
    }
}

}  // namespace

void StartCoordinates::Update(int width, int computedRows, float stepX, float stepY) {
    if (width == width_ && computedRows == rows_ && std::memcmp(&stepX, &stepX_, 4) == 0 &&
        std::memcmp(&stepY, &stepY_, 4) == 0)
        return;
    // Padded: a refill reads a whole vector of columns from any column.
    constexpr int kColumnPadding = 16;
    columnX_.assign(static_cast<std::size_t>(width) + kColumnPadding, 0.0);
    rowY_.resize(static_cast<std::size_t>(computedRows));
    for (int j = 0; j < width; ++j) columnX_[j] = StartCoordinate(j, stepX);
    for (int i = 0; i < computedRows; ++i) rowY_[i] = StartCoordinate(i, stepY);
    width_ = width;
    rows_ = computedRows;
    stepX_ = stepX;
    stepY_ = stepY;
}

bool FastPathFits(int width, int height) { return static_cast<long long>(width) * height < 0x7FFFFFFFLL; }

void FastFrame(const KernelSet& kernels, const FastFrameParams& params, FrameStep steps) {
    const int w = params.width, h = params.height;
    const bool iterate = Has(steps, FrameStep::Iterate), paint = Has(steps, FrameStep::Paint);
    FrameTask task;
    task.kernels = &kernels;
    task.iterate = iterate;
    if (iterate) {
        const int m = (h - 1) / 2;
        const bool odd = (h & 1) != 0;
        {
            X87ExtendedPrecision extended;
            params.coordinates->Update(w, m + 1, params.stepX, params.stepY);
        }
        task.rows.width = w;
        task.rows.fullRows = odd ? m : m + 1;
        task.rows.middleRow = odd ? m : -1;
        task.rows.middleFirst = w / 2;
        task.rows.runDivisor = 8 * EngineThreads();
        task.iteration = IterationWork{w, params.coordinates->ColumnX(), params.coordinates->RowY(), params.c.re,
                                       params.c.im, params.map->Row(0), &task.rows};
    }
    task.finish = FinishWork{w,
                             h,
                             params.map->Row(0),
                             Has(steps, FrameStep::Mirror),
                             paint,
                             paint ? params.picture->ScanLine(0) : nullptr,
                             paint ? params.picture->Stride() : 0,
                             paint && params.picture->Format() == PixelFormat::Bgrx32,
                             paint && params.previous ? params.previous->Row(0) : nullptr,
                             params.changes};
    WorkerPool::Shared().Run(EngineThreads(), RunPart, &task);
}

}  // namespace engine
