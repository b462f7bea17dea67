#pragma once
// Our colours as GDI colours: 0x00BBGGRR is already a COLORREF; a value with
// the top bit set names a system colour by its index.
#include <windows.h>

#include "platform/form.h"

namespace forms::win32 {

inline COLORREF ToColorRef(TColor color) {
    if (color & clSystemColor) return GetSysColor(static_cast<int>(color & 0xFF));
    return static_cast<COLORREF>(color & 0xFFFFFF);
}

}  // namespace forms::win32
