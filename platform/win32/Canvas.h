#pragma once
// The drawing surface of a form's window.
#include <windows.h>

#include "platform/form.h"

namespace forms::win32 {

class TWinCanvas : public TCanvas {
public:
    explicit TWinCanvas(HWND window) : window_(window) {}
    void SetBrushColor(TColor color) override;
    // One unscaled blit of the whole picture; it must be one of our bitmaps.
    void Draw(int x, int y, TBitmap& bitmap) override;

private:
    HWND window_;
};

}  // namespace forms::win32
