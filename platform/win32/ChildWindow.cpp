#include "platform/win32/ChildWindow.h"

#include <windowsx.h>

#include <stdexcept>

#include "platform/win32/Gdi.h"
#include "platform/win32/Window.h"

namespace forms::win32 {

namespace {

const char kClassName[] = "VeltraneControl";

void RegisterChildClass(WNDPROC proc) {
    if (!RegisterWindowClass(kClassName, proc))
        throw std::runtime_error("could not register the components' window class");
}

}  // namespace

TChildWindow::TChildWindow(TComponentSite& site, const TComponentDesc& desc)
    : site_(site), name_(desc.name), hand_(desc.cursor == TCursor::crHandPoint) {}

TChildWindow::~TChildWindow() {
    if (window_) {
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
    InvalidateRect(window_, nullptr, TRUE);
}

void TChildWindow::FillBackground(HDC dc, const RECT& r) const {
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
            return TRUE;
        }
        break;
    case WM_LBUTTONDOWN:
        SetCapture(window_);
        pressed_ = true;
        return 0;
    case WM_LBUTTONUP: {
        const bool click = pressed_;
        pressed_ = false;
        if (GetCapture() == window_) ReleaseCapture();
        RECT client{};
        GetClientRect(window_, &client);
        const POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        if (click && PtInRect(&client, at)) {
            TEventArgs args;
            args.x = at.x, args.y = at.y;
            site_.RaiseEvent(name_, TEvent::OnClick, args);  // an error is shown by the form
        }
        return 0;
    }
    case WM_CAPTURECHANGED:
        if (reinterpret_cast<HWND>(lParam) != window_) pressed_ = false;
        break;
    }
    return DefWindowProcA(window_, message, wParam, lParam);
}

}  // namespace forms::win32
