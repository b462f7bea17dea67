/*
 * Keeps one picture in either 24-bit rows or 32-bit shown memory, with shown_ marking which one is
 * current. ShownRows converts towards the screen form, while ScanLine and FillRect first carry the
 * picture back, so each writes to the current copy.
 */
#include "platform/Picture.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "base/RowLayout.h"

namespace forms {

namespace {

int CheckedWidth(int width, int height) {
    if (width <= 0 || height <= 0)
        throw std::invalid_argument("a picture needs a positive size, not " + std::to_string(width) + "x" +
                                    std::to_string(height));
    return width;
}

}  // namespace

TPicture::TPicture(int width, int height)
    : width_(CheckedWidth(width, height)), height_(height), stride_(base::PaddedStride(width)) {}

std::uint8_t* TPicture::ScanLine(int row) {
    if (row < 0 || row >= height_) throw std::out_of_range("scan line index out of range");
    // The system may still be drawing into the rows from a batch; let it finish.
    Flush();
    // A row pointer obtained before a ShownRows call no longer reaches the current picture; ask
    // for the row again after it.
    TakeBackShown();
    return Rows() + row * stride_;
}

void TPicture::TakeBackShown() {
    if (!InShownMemory()) return;
    Flush();
    for (int r = 0; r < height_; ++r) BgrxRowToBgr(shown_.top + r * shown_.stride, Rows() + r * stride_, width_);
    shown_ = {};
}

TPixelRows TPicture::ShownRows() {
    if (InShownMemory()) {
        Flush();
        // Relocate may answer with different memory, so shown_ is replaced on each call and
        // earlier row pointers may be out of date.
        shown_ = Relocate(shown_);
        return shown_;
    }
    const TPixelRows memory = ShownMemory();
    if (!memory) return {};
    Flush();
    for (int r = 0; r < height_; ++r) BgrRowToBgrx(Rows() + r * stride_, memory.top + r * memory.stride, width_);
    // Set only after the copy; with no 32-bit memory it stays empty and the 24-bit rows remain
    // current.
    shown_ = memory;
    return shown_;
}

void TPicture::FillRect(int left, int top, int right, int bottom, TColor color) {
    left = std::max(left, 0), top = std::max(top, 0);
    right = std::min(right, width_), bottom = std::min(bottom, height_);
    if (left >= right || top >= bottom) return;
    const TColor c = SolidColor(color);
    // Blue is the high byte of the colour but comes first in memory: 0x00112233 is stored as 11,
    // 22, 33.
    const std::uint8_t bgr[3] = {static_cast<std::uint8_t>(c >> 16), static_cast<std::uint8_t>(c >> 8),
                                 static_cast<std::uint8_t>(c)};
    Flush();
    TakeBackShown();
    for (int r = top; r < bottom; ++r) {
        std::uint8_t* px = Rows() + r * stride_ + 3 * left;
        for (int j = left; j < right; ++j, px += 3) std::copy(bgr, bgr + 3, px);
    }
}

}  // namespace forms
