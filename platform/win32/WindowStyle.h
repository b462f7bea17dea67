#pragma once
// Window styles and the outer rectangle for a form description.
#include <windows.h>

#include "platform/form.h"

namespace forms::win32 {

struct TWindowStyle {
    DWORD style = 0;
    DWORD exStyle = 0;
};

TWindowStyle StyleFor(const TFormDesc& desc);

// The outer rectangle for the described client size at its position; the
// primary screen's size is needed to centre.
RECT OuterRectFor(const TFormDesc& desc, const TWindowStyle& style, int screenWidth, int screenHeight);

}  // namespace forms::win32
