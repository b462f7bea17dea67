#pragma once
// GDI fonts from font descriptions.
#include <windows.h>

#include "platform/form.h"

namespace forms::win32 {

// A new font; the caller deletes it with DeleteObject. Never null: when the
// face is missing the system substitutes one.
HFONT CreateFontFromDesc(const TFontDesc& font);

}  // namespace forms::win32
