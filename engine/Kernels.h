#pragma once
// The vector kernels behind the fast paths. Each instruction set has its own
// translation unit compiled for it; this header holds only plain data and
// declarations, so nothing compiled for a wider instruction set can leak into
// code that runs before the processor has been asked what it has.
#include <cstddef>
#include <cstdint>

#include "base/Rect.h"

namespace engine {

// A stretch of one computed row: columns [first, last). row < 0: no work left.
struct RowSpan {
    int row;
    int first;
    int last;
};

// Hands out the computed rows of a frame to any thread: each thread claims
// a run of rows at a time (long runs while many are left, single rows at the
// end), kept in its cursor, and takes them one by one.
struct RowSource;
struct RowCursor {
    int next = 0, end = 0;
};
RowSpan TakeRow(RowSource* source, RowCursor& cursor);

// What the iteration of one frame needs; shared by every thread of the frame.
struct IterationWork {
    int width;
    const double* columnX;  // start x of each column (a float, held in a double)
    const double* rowY;     // start y of each computed row
    float re, im;           // c
    std::uint8_t* cells;    // EscapeMap, row by row
    RowSource* rows;
};

// Columns [first, last) of one row whose pixels changed; empty when first >= last.
using RowChange = base::TRowSpan;

// What the mirror and palette passes need.
struct FinishWork {
    int width, height;
    std::uint8_t* cells;
    bool mirror;  // fill the rows and half row that the iteration skipped
    bool paint;   // write the picture
    std::uint8_t* pixels;
    std::ptrdiff_t stride;
    bool bgrx32;  // 4 bytes a pixel (blue, green, red, 0) instead of 3
    // The map the picture now shows: only cells that differ from it are
    // painted, and each row's changed span goes to changes. Null: paint all.
    const std::uint8_t* previous;
    RowChange* changes;
};

// What replaying a step between two maps needs (see FrameSteps.h): the map
// it starts from and the picture that shows it, both of width x height.
struct StepWork {
    int width, height;
    std::uint8_t* cells;
    std::uint8_t* pixels;  // null: the map only
    std::ptrdiff_t stride;
    bool bgrx32;
    RowChange* changes;  // each row's changed span, height entries
};

struct KernelSet {
    const char* name;
    // Iterates rows taken from work.rows until none are left; every pixel it
    // takes gets its escape value in work.cells.
    void (*iterate)(const IterationWork& work);
    // Mirrors and/or paints rows [firstRow, lastRow).
    void (*finish)(const FinishWork& work, int firstRow, int lastRow);
    // Replays a step of bytes bytes over the map and the picture.
    void (*replay)(const std::uint8_t* step, std::size_t bytes, const StepWork& work);
    // One step of the map for each of count points, exactly as the kernel
    // steps an orbit (for tests): |x|, |y| <= 1.5 and FastStepHandles(re, im).
    void (*step)(const float* x, const float* y, int count, float re, float im, float* nx, float* ny);
};

extern const KernelSet kSse2Kernels;
extern const KernelSet kAvx2Kernels;
extern const KernelSet kAvx512Kernels;

}  // namespace engine
