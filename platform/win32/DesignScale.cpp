#include "platform/win32/DesignScale.h"

#include <windows.h>

#include "platform/DesignScaling.h"
#include "platform/win32/Fonts.h"

namespace forms::win32 {

int DialogTextHeight(const TFormDesc& desc) {
    HDC dc = GetDC(nullptr);
    // The form's font height is given in pixels at the design's resolution.
    TFontDesc font = desc.font;
    font.height = MulDiv(desc.font.height, GetDeviceCaps(dc, LOGPIXELSY), desc.pixelsPerInch);
    HFONT f = CreateFontFromDesc(font);
    HGDIOBJ old = SelectObject(dc, f);
    TEXTMETRICA metrics{};
    const bool measured = GetTextMetricsA(dc, &metrics) != 0;
    SelectObject(dc, old);
    DeleteObject(f);
    ReleaseDC(nullptr, dc);
    return measured ? metrics.tmHeight : 0;  // 0: not known, the design stays
}

TFormDesc ScaledForDisplay(const TFormDesc& desc) { return ScaleFormDesc(desc, DialogTextHeight(desc)); }

}  // namespace forms::win32
