#pragma once
// A 24-bit picture on a top-down DIB section: the pixels live in memory we can
// write directly, and GDI blits them from a memory device context made once.
// A second, 32-bit section is made when asked for (ShownRows): most screens
// keep 32-bit pixels, so a picture painted there is blitted without a
// conversion.
#include <windows.h>

#include <memory>

#include "platform/form.h"

namespace forms::win32 {

// A top-down DIB section selected into a memory device context of its own.
class TDibSection {
public:
    // Throws std::runtime_error when the system has no room for it.
    TDibSection(int width, int height, int bitsPerPixel);
    ~TDibSection();
    TDibSection(const TDibSection&) = delete;
    TDibSection& operator=(const TDibSection&) = delete;

    std::uint8_t* Bits() const { return bits_; }
    HDC MemoryDC() const { return dc_; }

private:
    std::uint8_t* bits_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HDC dc_ = nullptr;
    HGDIOBJ oldBitmap_ = nullptr;
};

class TWinBitmap : public TBitmap {
public:
    // Throws std::invalid_argument for a size below 1 and std::runtime_error
    // when the system has no room for the picture.
    TWinBitmap(int width, int height);

    int Width() const override { return width_; }
    int Height() const override { return height_; }
    std::ptrdiff_t Stride() const override { return stride_; }
    std::uint8_t* ScanLine(int row) override;
    void FillRect(int left, int top, int right, int bottom, TColor color) override;
    // The 32-bit section's rows; empty when the system cannot make it.
    TPixelRows ShownRows() override;

    // A memory device context holding the picture, for blits from it.
    HDC MemoryDC() const { return shownCurrent_ ? shown_->MemoryDC() : pixels_.MemoryDC(); }

private:
    // Back to the 24-bit section when the picture is in the 32-bit one.
    void TakeBackShown();

    int width_, height_;
    std::ptrdiff_t stride_;
    TDibSection pixels_;
    std::unique_ptr<TDibSection> shown_;
    bool shownCurrent_ = false;  // the picture is in shown_, not in pixels_
};

}  // namespace forms::win32
