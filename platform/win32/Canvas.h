#pragma once
// The drawing surface of a form's window.
#include <windows.h>

#include <vector>

#include "platform/form.h"

namespace forms::win32 {

class TWinCanvas : public TCanvas {
public:
    explicit TWinCanvas(HWND window) : window_(window) {}
    void SetBrushColor(TColor color) override;
    // One unscaled blit of the whole picture; it must be one of our bitmaps.
    void Draw(int x, int y, TBitmap& bitmap) override;
    // One blit for each part, and one for what the window lost.
    void DrawParts(int x, int y, TBitmap& bitmap, const std::vector<TRect>& parts) override;
    // The window lost what it showed in this area (it was uncovered): the
    // next DrawParts draws it again.
    void Lost(const RECT& area);

private:
    HWND window_;
    RECT lost_{};  // empty when nothing is lost
};

}  // namespace forms::win32
