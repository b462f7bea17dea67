#include "platform/win32/Bitmap.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "platform/win32/Colors.h"

namespace forms::win32 {

namespace {

int CheckedSize(int width, int height) {
    if (width <= 0 || height <= 0)
        throw std::invalid_argument("a picture needs a positive size, not " + std::to_string(width) + "x" +
                                    std::to_string(height));
    return width;
}

}  // namespace

TDibSection::TDibSection(int width, int height, int bitsPerPixel) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // negative: row 0 is the top row
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = static_cast<WORD>(bitsPerPixel);
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    bitmap_ = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!bitmap_ || !bits)
        throw std::runtime_error("not enough system resources for a " + std::to_string(width) + "x" +
                                 std::to_string(height) + " picture");
    bits_ = static_cast<std::uint8_t*>(bits);
    dc_ = CreateCompatibleDC(nullptr);
    if (!dc_) {
        DeleteObject(bitmap_);
        throw std::runtime_error("out of system resources: no device context for a picture");
    }
    oldBitmap_ = SelectObject(dc_, bitmap_);
}

TDibSection::~TDibSection() {
    SelectObject(dc_, oldBitmap_);
    DeleteDC(dc_);
    DeleteObject(bitmap_);
}

TWinBitmap::TWinBitmap(int width, int height)
    : width_(CheckedSize(width, height)),
      height_(height),
      stride_((static_cast<std::ptrdiff_t>(width) * 3 + 3) & ~std::ptrdiff_t{3}),
      pixels_(width, height, 24) {}

std::uint8_t* TWinBitmap::ScanLine(int row) {
    if (row < 0 || row >= height_) throw std::out_of_range("scan line index out of range");
    // GDI may still be drawing into the pixels from a batch; let it finish.
    GdiFlush();
    TakeBackShown();
    return pixels_.Bits() + row * stride_;
}

void TWinBitmap::TakeBackShown() {
    if (!shownCurrent_) return;
    GdiFlush();
    for (int r = 0; r < height_; ++r)
        BgrxRowToBgr(shown_->Bits() + r * std::ptrdiff_t{4} * width_, pixels_.Bits() + r * stride_, width_);
    shownCurrent_ = false;
}

TPixelRows TWinBitmap::ShownRows() {
    if (!shown_) {
        try {
            shown_ = std::make_unique<TDibSection>(width_, height_, 32);
        } catch (const std::runtime_error&) {
            return {};  // the 24-bit rows still serve
        }
    }
    const std::ptrdiff_t shownStride = std::ptrdiff_t{4} * width_;
    GdiFlush();
    if (!shownCurrent_) {
        for (int r = 0; r < height_; ++r)
            BgrRowToBgrx(pixels_.Bits() + r * stride_, shown_->Bits() + r * shownStride, width_);
        shownCurrent_ = true;
    }
    return {shown_->Bits(), shownStride};
}

void TWinBitmap::FillRect(int left, int top, int right, int bottom, TColor color) {
    left = std::max(left, 0), top = std::max(top, 0);
    right = std::min(right, width_), bottom = std::min(bottom, height_);
    if (left >= right || top >= bottom) return;
    const COLORREF c = ToColorRef(color);
    const std::uint8_t bgr[3] = {GetBValue(c), GetGValue(c), GetRValue(c)};
    GdiFlush();
    TakeBackShown();
    for (int r = top; r < bottom; ++r) {
        std::uint8_t* px = pixels_.Bits() + r * stride_ + 3 * left;
        for (int j = left; j < right; ++j, px += 3) std::copy(bgr, bgr + 3, px);
    }
}

}  // namespace forms::win32
