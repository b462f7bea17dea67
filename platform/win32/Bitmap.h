#pragma once
// The picture's memory on Win32: a top-down 24-bit DIB section, written
// directly and blitted by GDI from a memory device context made once, and a
// second, 32-bit section made when asked for (ShownRows): most screens keep
// 32-bit pixels, so a picture painted there is blitted without a conversion.
// The picture itself (both forms, carrying, checks) is platform/Picture.h;
// TWinCanvas puts it on a window.
#include <windows.h>

#include <memory>
#include <vector>

#include "platform/Picture.h"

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

class TWinBitmap final : public TPicture {
public:
    // Throws std::invalid_argument for a size below 1 and std::runtime_error
    // when the system has no room for the picture.
    TWinBitmap(int width, int height);

    // A memory device context holding the picture, for blits from it.
    HDC MemoryDC() const { return InShownMemory() ? shown_->MemoryDC() : pixels_.MemoryDC(); }

private:
    std::uint8_t* Rows() override { return pixels_.Bits(); }
    // The 32-bit section; empty when the system cannot make it.
    TPixelRows ShownMemory() override;
    TColor SolidColor(TColor color) const override;
    // GDI may still be drawing into the sections from a batch.
    void Flush() override;

    TDibSection pixels_;
    std::unique_ptr<TDibSection> shown_;
};

// The drawing surface of a form's window: the put of our pictures.
class TWinCanvas : public TCanvas {
public:
    explicit TWinCanvas(HWND window) : window_(window) {}
    void SetBrushColor(TColor color) override;
    // One unscaled blit of the whole picture; it must be one of our bitmaps.
    void Draw(int x, int y, TBitmap& bitmap) override;
    // One blit for each part, and one for what the window lost.
    void DrawParts(int x, int y, TBitmap& bitmap, const std::vector<TRect>& parts, const TRowSpan* rows) override;
    // The window lost what it showed in this area (it was uncovered): the
    // next DrawParts draws it again.
    void Lost(const RECT& area);
    // The window may have lost all it showed (the monitors changed).
    void LostAll() { lost_ = RECT{0, 0, kAll, kAll}; }

private:
    HWND window_;
    // Empty when nothing is lost. A new window shows nothing yet: all of it
    // is lost until the first draw.
    static constexpr LONG kAll = 1 << 24;
    RECT lost_{0, 0, kAll, kAll};
};

}  // namespace forms::win32
