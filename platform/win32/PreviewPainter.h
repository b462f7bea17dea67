#pragma once
// Drawing the embedded picture MINIBMP on a Windows drawing context.
#include <windows.h>

#include "preview/PreviewHost.h"

namespace forms::win32 {

using preview::EInvalidOperation;
using preview::TRect;

// MINIBMP as held by the module's bitmap resource: a packed DIB (header, then
// the pixel rows). Throws std::runtime_error when the module has none.
struct PackedPicture {
    const BITMAPINFO* info = nullptr;
    const void* bits = nullptr;
    int width = 0;
    int height = 0;
};
PackedPicture LoadMiniPicture(HMODULE module);

// Stretches the whole picture into rect (right and bottom exclusive), whole
// rows and columns dropped or repeated, no smoothing (a palette display of 8
// bits or fewer gets halftoning instead). The context's clipping cuts off
// what lies beyond its window.
void StretchPicture(HDC dc, const TRect& rect, const PackedPicture& picture);

}  // namespace forms::win32
