/*
 * Gives a form's component a child window of its own and turns the window's messages into painting
 * and click events. CreateChild hands this object to the window procedure, and HandleMessage then
 * calls Paint for the drawing and raises OnClick through the site. The button and capture messages
 * share pressed_, which carries a press over to its release.
 */
#include "platform/win32/ChildWindow.h"

#include <windowsx.h>

#include <stdexcept>

#include "platform/win32/Gdi.h"
#include "platform/win32/Window.h"

namespace forms::win32 {

namespace {

const char kClassName[] = "VeltraneControl";

void RegisterChildClass(WNDPROC proc) {
    // Runs for each control created, so RegisterWindowClass has to succeed for a class that is
    // already registered.
    if (!RegisterWindowClass(kClassName, proc))
        throw std::runtime_error("could not register the components' window class");
}

}  // namespace

TChildWindow::TChildWindow(TComponentSite& site, const TComponentDesc& desc)
    : site_(site), name_(desc.name), hand_(desc.cursor == TCursor::crHandPoint) {}

TChildWindow::~TChildWindow() {
    if (window_) {
        // Cleared first, because DestroyWindow sends messages before it returns, and by now the
        // derived part of this object is gone.
        SetWindowLongPtrA(window_, GWLP_USERDATA, 0);
        DestroyWindow(window_);
    }
}

void TChildWindow::CreateChild(int left, int top, int width, int height, const std::string& text) {
    RegisterChildClass(&WindowProcOf<TChildWindow>);
    window_ = CreateWindowExA(0, kClassName, text.c_str(), WS_CHILD | WS_VISIBLE, left, top, width, height,
                              site_.Handle(), nullptr, GetModuleHandleA(nullptr), this);
    if (!window_) throw std::runtime_error("could not create the window of " + name_);
}

void TChildWindow::Place(int left, int top, int width, int height) {
    SetWindowPos(window_, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
    // A move or resize alone may keep old pixels, so the whole control is painted anew.
    InvalidateRect(window_, nullptr, TRUE);
}

void TChildWindow::FillBackground(HDC dc, const RECT& r) const {
    // The form's color is read at each fill, so a changed one shows at the next paint.
    HBRUSH brush = CreateSolidBrush(ToColorRef(site_.FormDescription().color));
    FillRect(dc, &r, brush);
    DeleteObject(brush);
}

LRESULT TChildWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_ERASEBKGND: return 1;  // painting covers every pixel
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(window_, &ps);
        RECT client{};
        GetClientRect(window_, &client);
        Paint(dc, client);
        EndPaint(window_, &ps);
        return 0;
    }
    case WM_SETCURSOR:
        if (hand_ && LOWORD(lParam) == HTCLIENT) {
            SetCursor(LoadCursor(nullptr, IDC_HAND));
            // TRUE ends the handling here; the default procedure could put another cursor back.
            return TRUE;
        }
        break;
    case WM_LBUTTONDOWN:
        PressedLeft(window_, pressed_);
        return 0;
    case WM_LBUTTONUP:
        if (ReleasedLeftIsClick(window_, pressed_, lParam)) {
            TEventArgs args;
            // These macros keep the sign, which matters for a release left of or above the
            // control.
            args.x = GET_X_LPARAM(lParam), args.y = GET_Y_LPARAM(lParam);
            site_.RaiseEvent(name_, TEvent::OnClick, args);  // an error is shown by the form
        }
        return 0;
    case WM_CAPTURECHANGED:
        ForgetPress(window_, pressed_, lParam);
        break;
    }
    return DefWindowProcA(window_, message, wParam, lParam);
}

}  // namespace forms::win32
