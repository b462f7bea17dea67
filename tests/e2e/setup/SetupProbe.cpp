// Looks at the setup dialog from another process: its window styles, its
// client area on the screen, its child windows with their captions and
// places; and measures text and reads system colours on its own.
//   setup-probe window <caption> <seconds>  describe the dialog, one fact a line
//   setup-probe close <caption>             ask the dialog to close (WM_CLOSE)
//   setup-probe extent <face> <height> <bold 0|1> <fixed 0|1> <text>
//                                           the text's size on one line in that font
//   setup-probe colors                      button face and window text as RRGGBB
//   setup-probe settings deny|allow         the settings' key made unwritable, or writable again
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "tests/platform/win32/SettingsKeyAccess.h"

namespace {

HWND WaitWindow(const char* caption, int seconds) {
    for (int i = 0; i < seconds * 20; ++i) {
        HWND w = FindWindowA(nullptr, caption);
        if (w && IsWindowVisible(w)) return w;
        Sleep(50);
    }
    return nullptr;
}

BOOL CALLBACK PrintChild(HWND child, LPARAM parent) {
    char cls[128] = "", text[512] = "";
    GetClassNameA(child, cls, sizeof cls);
    GetWindowTextA(child, text, sizeof text);
    RECT r;
    GetWindowRect(child, &r);
    MapWindowPoints(HWND_DESKTOP, reinterpret_cast<HWND>(parent), reinterpret_cast<POINT*>(&r), 2);
    // Ticked (1) or not: the system's check boxes answer BM_GETCHECK.
    const int checked = _stricmp(cls, "Button") == 0 ? static_cast<int>(SendMessageA(child, BM_GETCHECK, 0, 0)) : 0;
    std::printf("child class=%s left=%ld top=%ld width=%ld height=%ld visible=%d checked=%d text=%s\n", cls, r.left,
                r.top, r.right - r.left, r.bottom - r.top, IsWindowVisible(child) ? 1 : 0, checked, text);
    return TRUE;
}

int DescribeWindow(const char* caption, int seconds) {
    HWND w = WaitWindow(caption, seconds);
    if (!w) {
        std::printf("missing\n");
        return 1;
    }
    const LONG_PTR style = GetWindowLongPtrA(w, GWL_STYLE);
    std::printf("thickframe=%d\n", (style & WS_THICKFRAME) ? 1 : 0);
    std::printf("minimizebox=%d\n", (style & WS_MINIMIZEBOX) ? 1 : 0);
    std::printf("maximizebox=%d\n", (style & WS_MAXIMIZEBOX) ? 1 : 0);
    std::printf("sysmenu=%d\n", (style & WS_SYSMENU) ? 1 : 0);
    std::printf("caption=%d\n", (style & WS_CAPTION) == WS_CAPTION ? 1 : 0);
    RECT client, outer;
    GetClientRect(w, &client);
    GetWindowRect(w, &outer);
    POINT origin{0, 0};
    ClientToScreen(w, &origin);
    std::printf("client_width=%ld\nclient_height=%ld\n", client.right, client.bottom);
    std::printf("outer_width=%ld\nouter_height=%ld\n", outer.right - outer.left, outer.bottom - outer.top);
    std::printf("outer_left=%ld\nouter_top=%ld\n", outer.left, outer.top);
    std::printf("client_x=%ld\nclient_y=%ld\n", origin.x, origin.y);
    std::printf("screen_width=%d\nscreen_height=%d\n", GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
    EnumChildWindows(w, PrintChild, reinterpret_cast<LPARAM>(w));
    return 0;
}

int Colors() {
    auto hex = [](int index) {
        const COLORREF c = GetSysColor(index);
        std::printf("%02x%02x%02x\n", GetRValue(c), GetGValue(c), GetBValue(c));
    };
    std::printf("btnface=");
    hex(COLOR_BTNFACE);
    std::printf("windowtext=");
    hex(COLOR_WINDOWTEXT);
    return 0;
}

int Extent(const char* face, int height, bool bold, bool fixed, const char* text) {
    HDC dc = GetDC(nullptr);
    HFONT font = CreateFontA(height, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET,
                             OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                             fixed ? FIXED_PITCH : DEFAULT_PITCH, face);
    HGDIOBJ old = SelectObject(dc, font);
    SIZE size{};
    GetTextExtentPoint32A(dc, text, static_cast<int>(std::strlen(text)), &size);
    TEXTMETRICA tm{};
    GetTextMetricsA(dc, &tm);
    SelectObject(dc, old);
    DeleteObject(font);
    ReleaseDC(nullptr, dc);
    std::printf("width=%ld\nheight=%ld\ntext_height=%ld\n", size.cx, size.cy, tm.tmHeight);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "window" && argc == 4) return DescribeWindow(argv[2], std::atoi(argv[3]));
    if (command == "colors") return Colors();
    if (command == "close" && argc == 3) {
        HWND w = FindWindowA(nullptr, argv[2]);
        return w && PostMessageA(w, WM_CLOSE, 0, 0) ? 0 : 1;
    }
    if (command == "extent" && argc == 7)
        return Extent(argv[2], std::atoi(argv[3]), argv[4][0] == '1', argv[5][0] == '1', argv[6]);
    if (command == "settings" && argc == 3) return DenySettingsWrites(std::string(argv[2]) == "deny") ? 0 : 1;
    std::fprintf(stderr, "usage: setup-probe window|close|extent|colors|settings ...\n");
    return 2;
}
