/*
 * Turns a form description into window styles and an outer rectangle, registers window classes,
 * and decides when a press and a release make a click. OuterRectFor takes StyleFor's result, since
 * the frame's size depends on the styles. The click functions share the caller's pressed flag and
 * the system's mouse capture.
 */
#include "platform/win32/Window.h"

#include <windowsx.h>

#include <set>
#include <string>

#include "platform/win32/Controls.h"

namespace forms::win32 {

bool RegisterWindowClass(const char* name, WNDPROC proc, UINT style) {
    static std::set<std::string> registered;
    if (registered.count(name) != 0) return true;
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.style = style;
    wc.lpfnWndProc = proc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.lpszClassName = name;
    if (!RegisterClassExA(&wc)) return false;
    registered.insert(name);
    return true;
}

TWindowStyle StyleFor(const TFormDesc& desc) {
    TWindowStyle s;
    s.style = WS_CLIPCHILDREN;
    switch (desc.borderStyle) {
    case TBorderStyle::bsNone: s.style |= WS_POPUP; break;
    case TBorderStyle::bsSingle: s.style |= WS_CAPTION | WS_BORDER; break;
    case TBorderStyle::bsSizeable: s.style |= WS_CAPTION | WS_THICKFRAME; break;
    }
    // The minimize and maximize boxes need WS_SYSMENU on the window, so without the system menu
    // both are left out.
    if (desc.borderStyle != TBorderStyle::bsNone && desc.borderIcons.systemMenu) {
        s.style |= WS_SYSMENU;
        if (desc.borderIcons.minimize) s.style |= WS_MINIMIZEBOX;
        if (desc.borderIcons.maximize) s.style |= WS_MAXIMIZEBOX;
    }
    if (desc.formStyle == TFormStyle::fsStayOnTop) s.exStyle |= WS_EX_TOPMOST;
    // Its check boxes and buttons answer the dialog keys (see Controls.h).
    if (HasDialogControls(desc)) s.exStyle |= WS_EX_CONTROLPARENT;
    return s;
}

RECT OuterRectFor(const TFormDesc& desc, const TWindowStyle& style, int screenWidth, int screenHeight) {
    RECT r{0, 0, desc.clientWidth, desc.clientHeight};
    AdjustWindowRectEx(&r, style.style, FALSE, style.exStyle);
    const int w = r.right - r.left, h = r.bottom - r.top;
    int x = 0, y = 0;  // poDefault: the system's place is the primary screen's corner for pop-ups
    switch (desc.position) {
    case TPosition::poDesigned: x = desc.left, y = desc.top; break;
    // With a frame adding 16 by 39 to a 400x300 client, w and h are 416 and 339; on a 1920x1080
    // screen that gives x = 752, y = 370.
    case TPosition::poScreenCenter: x = (screenWidth - w) / 2, y = (screenHeight - h) / 2; break;
    case TPosition::poDefault:
        if (!(style.style & WS_POPUP)) x = y = CW_USEDEFAULT;
        break;
    }
    return RECT{x, y, x + w, y + h};
}

void PressedLeft(HWND window, bool& pressed) {
    SetCapture(window);
    pressed = true;
}

bool ReleasedLeftIsClick(HWND window, bool& pressed, LPARAM lParam) {
    // Copied first because ReleaseCapture sends WM_CAPTURECHANGED before it returns, and its
    // handling may change the flag.
    const bool wasPressed = pressed;
    pressed = false;
    if (GetCapture() == window) ReleaseCapture();
    RECT client{};
    GetClientRect(window, &client);
    // The signed macros matter: under capture, a release left of or above the client area has
    // negative coordinates.
    const POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    return wasPressed && PtInRect(&client, at);
}

void ForgetPress(HWND window, bool& pressed, LPARAM lParam) {
    if (reinterpret_cast<HWND>(lParam) != window) pressed = false;
}

}  // namespace forms::win32
