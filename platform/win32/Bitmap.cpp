#include "platform/win32/Bitmap.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "platform/win32/Colors.h"

namespace forms::win32 {

TWinBitmap::TWinBitmap(int width, int height)
    : width_(width), height_(height), stride_((static_cast<std::ptrdiff_t>(width) * 3 + 3) & ~std::ptrdiff_t{3}) {
    if (width <= 0 || height <= 0)
        throw std::invalid_argument("a picture needs a positive size, not " + std::to_string(width) + "x" +
                                    std::to_string(height));
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // negative: row 0 is the top row
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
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

TWinBitmap::~TWinBitmap() {
    SelectObject(dc_, oldBitmap_);
    DeleteDC(dc_);
    DeleteObject(bitmap_);
}

std::uint8_t* TWinBitmap::ScanLine(int row) {
    if (row < 0 || row >= height_) throw std::out_of_range("scan line index out of range");
    // GDI may still be drawing into the pixels from a batch; let it finish.
    GdiFlush();
    return bits_ + row * stride_;
}

void TWinBitmap::FillRect(int left, int top, int right, int bottom, TColor color) {
    left = std::max(left, 0), top = std::max(top, 0);
    right = std::min(right, width_), bottom = std::min(bottom, height_);
    if (left >= right || top >= bottom) return;
    const COLORREF c = ToColorRef(color);
    const std::uint8_t bgr[3] = {GetBValue(c), GetGValue(c), GetRValue(c)};
    GdiFlush();
    for (int r = top; r < bottom; ++r) {
        std::uint8_t* px = bits_ + r * stride_ + 3 * left;
        for (int j = left; j < right; ++j, px += 3) std::copy(bgr, bgr + 3, px);
    }
}

}  // namespace forms::win32
