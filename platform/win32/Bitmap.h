#pragma once
// A 24-bit picture on a top-down DIB section: the pixels live in memory we can
// write directly, and GDI blits them from a memory device context made once.
#include <windows.h>

#include "platform/form.h"

namespace forms::win32 {

class TWinBitmap : public TBitmap {
public:
    // Throws std::invalid_argument for a size below 1 and std::runtime_error
    // when the system has no room for the picture.
    TWinBitmap(int width, int height);
    ~TWinBitmap() override;
    TWinBitmap(const TWinBitmap&) = delete;
    TWinBitmap& operator=(const TWinBitmap&) = delete;

    int Width() const override { return width_; }
    int Height() const override { return height_; }
    std::ptrdiff_t Stride() const override { return stride_; }
    std::uint8_t* ScanLine(int row) override;
    void FillRect(int left, int top, int right, int bottom, TColor color) override;

    HBITMAP Handle() const { return bitmap_; }
    // A memory device context with the picture selected, for blits from it.
    HDC MemoryDC() const { return dc_; }

private:
    int width_, height_;
    std::ptrdiff_t stride_;
    std::uint8_t* bits_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HDC dc_ = nullptr;
    HGDIOBJ oldBitmap_ = nullptr;
};

}  // namespace forms::win32
