/*
 * Copies pictures onto a form's window with GDI and remembers which area of the window must be
 * restored. Lost gathers that area in window coordinates; the next draw, whole or in parts,
 * repaints it where the picture covers it and then empties it.
 */
#include "platform/win32/Canvas.h"

#include <stdexcept>

#include "platform/win32/Bitmap.h"
#include "platform/win32/Colors.h"

namespace forms::win32 {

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
    // The brush outlasts this call only because the window keeps its own device context; a shared
    // one would be reset on release.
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

// Keeps one bounding rectangle: {0, 0, 10, 10} and {90, 90, 100, 100} become {0, 0, 100, 100}, so
// more than was lost may be drawn again.
void TWinCanvas::Lost(const RECT& area) { UnionRect(&lost_, &lost_, &area); }

void TWinCanvas::DrawParts(int x, int y, TBitmap& bitmap, const std::vector<TRect>& parts) {
    auto* picture = dynamic_cast<TWinBitmap*>(&bitmap);
    if (!picture) throw std::invalid_argument("the canvas draws only pictures made by this platform");
    TWindowDC dc(window_);
    HDC memory = picture->MemoryDC();
    for (const TRect& p : parts)
        BitBlt(dc.get(), x + p.left, y + p.top, p.right - p.left, p.bottom - p.top, memory, p.left, p.top, SRCCOPY);
    // Clipped to the picture, in its coordinates.
    RECT lost = lost_;
    // For a picture at (10, 20), a lost {0, 0, 50, 60} becomes {-10, -20, 40, 40}, then {0, 0, 40,
    // 40} once clipped.
    OffsetRect(&lost, -x, -y);
    const RECT whole{0, 0, picture->Width(), picture->Height()};
    if (IntersectRect(&lost, &lost, &whole))
        BitBlt(dc.get(), x + lost.left, y + lost.top, lost.right - lost.left, lost.bottom - lost.top, memory, lost.left,
               lost.top, SRCCOPY);
    SetRectEmpty(&lost_);
}

}  // namespace forms::win32
