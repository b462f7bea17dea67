#include "engine/FastFrame.h"

#include <xmmintrin.h>

#include <atomic>
#include <cstring>
#include <thread>
#include <vector>

#include "engine/Animation.h"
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

constexpr int kColumnPadding = 16;

// Start coordinates of the columns and computed rows, kept while the size and
// steps stay the same (they never change while the saver runs).
struct Coordinates {
    std::vector<double> columnX, rowY;
    int width = 0, rows = 0;
    float stepX = 0, stepY = 0;

    void Update(int w, int computedRows, float sx, float sy) {
        if (w == width && computedRows == rows && std::memcmp(&sx, &stepX, 4) == 0 && std::memcmp(&sy, &stepY, 4) == 0)
            return;
        // Padded: a refill reads a whole vector of columns from any column.
        columnX.assign(static_cast<std::size_t>(w) + kColumnPadding, 0.0);
        rowY.resize(static_cast<std::size_t>(computedRows));
        for (int j = 0; j < w; ++j) columnX[j] = StartCoordinate(j, sx);
        for (int i = 0; i < computedRows; ++i) rowY[i] = StartCoordinate(i, sy);
        width = w;
        rows = computedRows;
        stepX = sx;
        stepY = sy;
    }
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

bool FastPathFits(int width, int height) { return static_cast<long long>(width) * height < 0x7FFFFFFFLL; }

void FastFrame(const KernelSet& kernels, bool iterate, bool mirror, bool paint, const FramePicture* frame) {
    static Coordinates coordinates;
    const int w = MapWidth, h = MapHeight;
    FrameTask task;
    task.kernels = &kernels;
    task.iterate = iterate;
    if (iterate) {
        const int m = (h - 1) / 2;
        const bool odd = (h & 1) != 0;
        {
            X87ExtendedPrecision extended;
            coordinates.Update(w, m + 1, StepX, StepY);
        }
        task.rows.width = w;
        task.rows.fullRows = odd ? m : m + 1;
        task.rows.middleRow = odd ? m : -1;
        task.rows.middleFirst = w / 2;
        task.rows.runDivisor = 8 * EngineThreads();
        task.iteration = IterationWork{w, coordinates.columnX.data(), coordinates.rowY.data(), ParamRe, ParamIm,
                                       EscapeMap.Row(0), &task.rows};
    }
    task.finish = FinishWork{w, h, EscapeMap.Row(0), mirror, paint, paint ? frame->ScanLine(0) : nullptr,
                             paint ? frame->Stride() : 0};
    WorkerPool::Shared().Run(EngineThreads(), RunPart, &task);
}

}  // namespace engine
