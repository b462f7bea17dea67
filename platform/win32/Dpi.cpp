#include "platform/win32/Dpi.h"

#include <windows.h>

#include "platform/DesignScaling.h"
#include "platform/win32/Gdi.h"

namespace forms::win32 {

namespace {

template <typename Fn>
Fn User32Function(const char* name) {
    HMODULE user32 = GetModuleHandleA("user32.dll");
    return user32 ? reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(user32, name))) : nullptr;
}

}  // namespace

void EnablePerMonitorDpiAwareness() {
    // Looked up at run time: older systems lack the newer calls.
    using SetContextFn = BOOL(WINAPI*)(DPI_AWARENESS_CONTEXT);
    if (auto setContext = User32Function<SetContextFn>("SetProcessDpiAwarenessContext")) {
        if (setContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2)) return;
        if (GetLastError() == ERROR_ACCESS_DENIED) return;  // already set, by the manifest
    }
    using SetAwareFn = BOOL(WINAPI*)();
    if (auto setAware = User32Function<SetAwareFn>("SetProcessDPIAware")) setAware();
}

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
