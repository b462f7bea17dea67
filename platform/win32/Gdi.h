#pragma once
// Our fonts and colours in GDI's terms.
#include <windows.h>

#include "platform/form.h"

namespace forms::win32 {

// A new font; the caller deletes it with DeleteObject. Never null: when the
// face is missing the system substitutes one.
HFONT CreateFontFromDesc(const TFontDesc& font);

// 0x00BBGGRR is already a COLORREF; a value with the top bit set names a
// system colour by its index.
inline COLORREF ToColorRef(TColor color) {
    if (color & clSystemColor) return GetSysColor(static_cast<int>(color & 0xFF));
    return static_cast<COLORREF>(color & 0xFFFFFF);
}

}  // namespace forms::win32
