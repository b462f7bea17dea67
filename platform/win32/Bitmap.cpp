#include "platform/win32/Bitmap.h"

#include <stdexcept>
#include <string>

#include "base/RowLayout.h"
#include "platform/win32/Gdi.h"

namespace forms::win32 {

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

// The base checks the size before the section is made.
TWinBitmap::TWinBitmap(int width, int height) : TPicture(width, height), pixels_(width, height, 24) {}

TPixelRows TWinBitmap::ShownMemory() {
    if (!shown_) {
        try {
            shown_ = std::make_unique<TDibSection>(Width(), Height(), 32);
        } catch (const std::runtime_error&) {
            return {};  // the 24-bit rows still serve
        }
    }
    return {shown_->Bits(), base::PaddedStride(Width(), base::PixelFormat::Bgrx32)};
}

TColor TWinBitmap::SolidColor(TColor color) const { return ToColorRef(color); }

void TWinBitmap::Flush() { GdiFlush(); }

namespace {

// The window's own device context (its class keeps one per window), so that
// getting it for every frame costs nothing.
class TWindowDC {
public:
    explicit TWindowDC(HWND window) : window_(window), dc_(GetDC(window)) {
        if (!dc_) throw std::runtime_error("Canvas does not allow drawing");
    }
    ~TWindowDC() { ReleaseDC(window_, dc_); }
    HDC get() const { return dc_; }

private:
    HWND window_;
    HDC dc_;
};

}  // namespace

void TWinCanvas::SetBrushColor(TColor color) {
    TWindowDC dc(window_);
    SelectObject(dc.get(), GetStockObject(DC_BRUSH));
    SetDCBrushColor(dc.get(), ToColorRef(color));
}

void TWinCanvas::Draw(int x, int y, TBitmap& bitmap) {
    auto* picture = dynamic_cast<TWinBitmap*>(&bitmap);
    if (!picture) throw std::invalid_argument("the canvas draws only pictures made by this platform");
    TWindowDC dc(window_);
    BitBlt(dc.get(), x, y, picture->Width(), picture->Height(), picture->MemoryDC(), 0, 0, SRCCOPY);
    SetRectEmpty(&lost_);
}

void TWinCanvas::Lost(const RECT& area) { UnionRect(&lost_, &lost_, &area); }

// Each part is one blit; the rows' finer spans are of no use here.
void TWinCanvas::DrawParts(int x, int y, TBitmap& bitmap, const std::vector<TRect>& parts, const TRowSpan*) {
    auto* picture = dynamic_cast<TWinBitmap*>(&bitmap);
    if (!picture) throw std::invalid_argument("the canvas draws only pictures made by this platform");
    // All of it lost (a new window, one uncovered wholly): one blit of the whole.
    const RECT shown{x, y, x + picture->Width(), y + picture->Height()};
    RECT within{};
    if (IntersectRect(&within, &lost_, &shown) && EqualRect(&within, &shown)) return Draw(x, y, bitmap);
    TWindowDC dc(window_);
    HDC memory = picture->MemoryDC();
    for (const TRect& p : parts)
        BitBlt(dc.get(), x + p.left, y + p.top, p.right - p.left, p.bottom - p.top, memory, p.left, p.top, SRCCOPY);
    // Clipped to the picture, in its coordinates.
    RECT lost = lost_;
    OffsetRect(&lost, -x, -y);
    const RECT whole{0, 0, picture->Width(), picture->Height()};
    if (IntersectRect(&lost, &lost, &whole))
        BitBlt(dc.get(), x + lost.left, y + lost.top, lost.right - lost.left, lost.bottom - lost.top, memory, lost.left,
               lost.top, SRCCOPY);
    SetRectEmpty(&lost_);
}

}  // namespace forms::win32
