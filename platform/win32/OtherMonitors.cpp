#include "platform/win32/OtherMonitors.h"

#include <windowsx.h>

#include "platform/win32/Window.h"

namespace forms::win32 {

namespace {

const char kCoverClassName[] = "VeltraneCover";

BOOL CALLBACK AddMonitor(HMONITOR, HDC, LPRECT rect, LPARAM list) {
    reinterpret_cast<std::vector<TRect>*>(list)->push_back({rect->left, rect->top, rect->right, rect->bottom});
    return TRUE;
}

}  // namespace

TWinOtherMonitors::TWinOtherMonitors(HWND form, bool stayOnTop) : form_(form), stayOnTop_(stayOnTop) {}

TWinOtherMonitors::~TWinOtherMonitors() {
    for (const auto& c : covers_) Destroy(*c);
}

void TWinOtherMonitors::Destroy(const TWinCover& cover) {
    SetWindowLongPtrA(cover.window, GWLP_USERDATA, 0);
    DestroyWindow(cover.window);
}

bool TWinOtherMonitors::Cover() {
    // Without the class the monitors stay uncovered; the saver itself still runs.
    if (!RegisterWindowClass(kCoverClassName, &TWinOtherMonitors::CoverProc)) return false;
    std::vector<TRect> monitors;
    EnumDisplayMonitors(nullptr, nullptr, &AddMonitor, reinterpret_cast<LPARAM>(&monitors));
    RECT f{};
    GetWindowRect(form_, &f);
    const std::vector<TRect> wanted = MonitorsToCover(monitors, {f.left, f.top, f.right, f.bottom});
    const DWORD exStyle = WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE | (stayOnTop_ ? WS_EX_TOPMOST : 0);
    const auto make = [&](const TRect& m) -> std::unique_ptr<TWinCover> {
        HWND w = CreateWindowExA(exStyle, kCoverClassName, "", WS_POPUP, m.left, m.top, m.Width(), m.Height(), nullptr,
                                 nullptr, GetModuleHandleA(nullptr), nullptr);
        if (!w) return nullptr;  // a monitor left showing the desktop, not a saver that fails to start
        SetWindowLongPtrA(w, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        return std::make_unique<TWinCover>(m, w);
    };
    const std::vector<TWinCover*> came = Follow(wanted, &TWinOtherMonitors::Destroy, make);
    // Shown once in the list: the erasing that showing brings marks what it erased.
    for (const TWinCover* c : came)
        SetWindowPos(c->window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    return !came.empty();
}

LRESULT CALLBACK TWinOtherMonitors::CoverProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Black, painted here: the class has no background brush of its own.
    auto* self = reinterpret_cast<TWinOtherMonitors*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (message == WM_ERASEBKGND) {
        const HDC dc = reinterpret_cast<HDC>(wParam);
        RECT client{};
        GetClientRect(window, &client);
        FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        // Frames draw only what changed: what was erased goes with the next.
        RECT erased{};
        if (self && GetClipBox(dc, &erased) != ERROR)
            for (const auto& c : self->covers_)
                if (c->window == window) c->canvas.Lost(erased);
        return 1;
    }
    if (self) return self->Forward(window, message, wParam, lParam);
    if (message == WM_MOUSEACTIVATE) return MA_NOACTIVATE;
    return DefWindowProcA(window, message, wParam, lParam);
}

LRESULT TWinOtherMonitors::Forward(HWND cover, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_MOUSEACTIVATE: return MA_NOACTIVATE;  // a click leaves the focus with the form
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN: {
        POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        MapWindowPoints(cover, form_, &at, 1);
        return SendMessageA(form_, message, wParam, MAKELPARAM(at.x, at.y));
    }
    case WM_CHAR: return SendMessageA(form_, message, wParam, lParam);
    default: return DefWindowProcA(cover, message, wParam, lParam);
    }
}

}  // namespace forms::win32
