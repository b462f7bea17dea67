/*
 * Turns the difference between two maps into run records and plays such records back over a map.
 * Making a step compares the computed halves row by row and copies out the new values. Replaying
 * hands the records to the kernel set's own routine or to the plain painting and reversing loops
 * here, and the map must already hold the state the step was made from.
 */
#include "engine/FrameSteps.h"

#include <cstring>

#include "engine/Palette.h"
#include "engine/StepReplay.h"

namespace engine {

namespace {

// Unchanged cells up to this many between two changes stay inside one run:
// fewer than a record's 8 header bytes.
constexpr int kJoinGap = 32;

// Cells [first, first + n) of a row as pixels of 3 or 4 bytes.
void PaintCells(std::uint8_t* px, const std::uint8_t* cells, int n, PixelFormat format) {
    if (format == PixelFormat::Bgrx32) {
        // No byte borrows from the next: every value is below every base.
        static_assert(kEscapeBase <= kBlueBase && kEscapeBase <= kGreenBase && kEscapeBase <= kRedBase);
        for (int j = 0; j < n; ++j) {
            // The product repeats the cell in the three low bytes, so one subtraction does all
            // three colours: a cell of 5 takes away 0x050505 and leaves the top byte alone.
            const std::uint32_t pixel = kBasesBgrx - cells[j] * 0x010101u;
            std::memcpy(px + 4 * j, &pixel, 4);
        }
        return;
    }
    for (int j = 0; j < n; ++j, px += 3) {
        px[0] = static_cast<std::uint8_t>(kBlueBase - cells[j]);
        px[1] = static_cast<std::uint8_t>(kGreenBase - cells[j]);
        px[2] = static_cast<std::uint8_t>(kRedBase - cells[j]);
    }
}

// dst[k] = src[n - 1 - k]: eight at a time, byte-swapped.
void ReverseCells(std::uint8_t* dst, const std::uint8_t* src, int n) {
    // With n = 10 the first pass turns src[2..9] into dst[0..7] and the tail copies src[1], then
    // src[0]. The two ranges must not overlap, or later reads would meet bytes already written.
    int k = 0;
    for (; k + 8 <= n; k += 8) {
        std::uint64_t v;
        std::memcpy(&v, src + n - 8 - k, 8);
        v = __builtin_bswap64(v);
        std::memcpy(dst + k, &v, 8);
    }
    for (; k < n; ++k) dst[k] = src[n - 1 - k];
}

}  // namespace

std::size_t MakeFrameStep(const std::uint8_t* before, const std::uint8_t* now, int width, int rows,
                          std::uint8_t* out, std::size_t capacity) {
    std::size_t size = 0;
    bool fits = true;
    auto record = [&](std::size_t rowStart, int first, int last) {
        const std::size_t n = static_cast<std::size_t>(last - first);
        // size never passes capacity, so the subtraction cannot wrap. Once a record does not fit,
        // no later one is written and the result is 0, whatever out holds by then.
        if (!fits || capacity - size < sizeof(StepRecordHeader) + n) {
            fits = false;
            return;
        }
        const StepRecordHeader header{static_cast<std::uint32_t>(rowStart + first), static_cast<std::uint32_t>(n)};
        std::memcpy(out + size, &header, sizeof header);
        std::memcpy(out + size + sizeof header, now + rowStart + first, n);
        size += sizeof header + n;
    };
    for (int r = 0; r < rows && fits; ++r) {
        const std::size_t rowStart = static_cast<std::size_t>(r) * width;
        const std::uint8_t* a = before + rowStart;
        const std::uint8_t* b = now + rowStart;
        // runFirst is -1 while no run is open; runLast is one past the last changed cell, so j -
        // runLast counts the unchanged cells since.
        int runFirst = -1, runLast = -1;
        for (int j = 0; j < width;) {
            // Most cells stay: eight at a time past those.
            if (j + 8 <= width) {
                std::uint64_t x, y;
                std::memcpy(&x, a + j, 8);
                std::memcpy(&y, b + j, 8);
                if (x == y) {
                    // The open run is left as it is; the next change decides whether to extend or
                    // close it.
                    j += 8;
                    continue;
                }
            }
            if (a[j] != b[j]) {
                if (runFirst >= 0 && j - runLast <= kJoinGap) {
                    runLast = j + 1;
                } else {
                    if (runFirst >= 0) record(rowStart, runFirst, runLast);
                    runFirst = j;
                    runLast = j + 1;
                }
            }
            ++j;
        }
        // Closing the run here keeps it inside its row, as the next row starts with none open.
        if (runFirst >= 0) record(rowStart, runFirst, runLast);
    }
    return fits ? size : 0;
}

void ApplyFrameStep(const std::uint8_t* step, std::size_t bytes, TEscapeMap& map, const FramePicture* picture,
                    RowChange* changes, const KernelSet* kernels) {
    const PixelFormat format = picture ? picture->Format() : PixelFormat::Bgr24;
    const StepWork work{map.Width(),
                        map.Height(),
                        map.Row(0),
                        picture ? picture->ScanLine(0) : nullptr,
                        picture ? picture->Stride() : 0,
                        format == PixelFormat::Bgrx32,
                        changes};
    if (kernels) {
        kernels->replay(step, bytes, work);
        return;
    }
    ReplayStepRecords(
        step, bytes, work, [format](std::uint8_t* px, const std::uint8_t* cells, int n) { PaintCells(px, cells, n, format); },
        ReverseCells);
}

}  // namespace engine
