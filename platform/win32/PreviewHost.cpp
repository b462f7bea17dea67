/*
 * Puts a child window inside a window that the host owns and keeps a picture drawn in it. The
 * constructor adopts the host's DPI awareness, CreateChild then makes the child over the host's
 * client area, and Draw paints at once and remembers the rectangle. ChildProc, run by the message
 * handling in Wait, repeats that drawing on WM_PAINT and records the child's destruction in
 * childDestroyed_, which the other methods consult.
 */
#include "platform/win32/PreviewHost.h"

#include <cstdint>

#include "platform/win32/System.h"
#include "platform/win32/Window.h"

namespace forms::win32 {

namespace {

const char kChildClass[] = "VeltranePreview";

// Our child takes the DPI awareness of the host window, because a window
// cannot have a child of another awareness unless its thread allows mixed
// hosting. Looked up at run time: older systems lack these calls.
void FollowHostDpiAwareness(HWND host) {
    using GetContextFn = DPI_AWARENESS_CONTEXT(WINAPI*)(HWND);
    using SetContextFn = DPI_AWARENESS_CONTEXT(WINAPI*)(DPI_AWARENESS_CONTEXT);
    HMODULE user32 = GetModuleHandleW(L"user32.dll");
    if (user32 == nullptr) return;
    auto getContext = reinterpret_cast<GetContextFn>(
        reinterpret_cast<void*>(GetProcAddress(user32, "GetWindowDpiAwarenessContext")));
    auto setContext = reinterpret_cast<SetContextFn>(
        reinterpret_cast<void*>(GetProcAddress(user32, "SetThreadDpiAwarenessContext")));
    if (getContext == nullptr || setContext == nullptr) return;
    if (DPI_AWARENESS_CONTEXT context = getContext(host)) setContext(context);
}

}  // namespace

HWND HostWindowFromNumber(std::int32_t number) {
    return reinterpret_cast<HWND>(static_cast<std::intptr_t>(number));
}

Win32PreviewHost::Win32PreviewHost(HWND host, PackedPicture picture) : host_(host), picture_(picture) {
    // Must come before CreateChild: a window takes the awareness its thread has at the moment of
    // creation. The setting stays with the thread afterwards.
    if (IsWindow(host_)) FollowHostDpiAwareness(host_);
}

Win32PreviewHost::~Win32PreviewHost() {
    // The host's window takes the child with it when it is destroyed, so the child may already be
    // gone. The flag is tested before IsWindow because the system can reuse a handle's value for
    // another window.
    if (child_ != nullptr && !childDestroyed_ && IsWindow(child_)) DestroyWindow(child_);
}

bool Win32PreviewHost::IsAlive() { return IsWindow(host_) != FALSE; }

bool Win32PreviewHost::IsVisible() { return IsWindowVisible(host_) != FALSE; }

TRect Win32PreviewHost::WindowRect() {
    RECT r{};
    GetWindowRect(host_, &r);
    return TRect{r.left, r.top, r.right, r.bottom};
}

bool Win32PreviewHost::CreateChild() {
    if (!RegisterWindowClass(kChildClass, &Win32PreviewHost::ChildProc)) return false;
    RECT client{};
    GetClientRect(host_, &client);
    // The extended style keeps WM_PARENTNOTIFY about our child from reaching the host. The last
    // argument hands this object to ChildProc through WM_NCCREATE.
    child_ = CreateWindowExA(WS_EX_NOPARENTNOTIFY, kChildClass, "", WS_CHILD | WS_VISIBLE, 0, 0,
                             client.right - client.left, client.bottom - client.top, host_, nullptr,
                             GetModuleHandleA(nullptr), this);
    return child_ != nullptr;
}

bool Win32PreviewHost::ChildAlive() { return child_ != nullptr && !childDestroyed_ && IsWindow(child_); }

void Win32PreviewHost::Draw(const TRect& rect) {
    HDC dc = GetDC(child_);
    if (dc == nullptr) throw EInvalidOperation("Canvas does not allow drawing");
    StretchPicture(dc, rect, picture_);
    ReleaseDC(child_, dc);
    lastRect_ = rect;
    drawn_ = true;
}

// WM_PAINT paints in the window procedure itself, so nothing is ever left
// for the loop to draw.
bool Win32PreviewHost::Wait(int milliseconds) {
    HandleMessagesFor(milliseconds, [this] { return childDestroyed_; });
    return false;
}

LRESULT CALLBACK Win32PreviewHost::ChildProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Storing the object this early lets later messages find it; any that arrive sooner see null,
    // hence the checks below. The message still falls through to DefWindowProcA, whose result lets
    // creation go on.
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTA*>(lParam);
        SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* self = reinterpret_cast<Win32PreviewHost*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    switch (message) {
    case WM_ERASEBKGND:
        return 1;  // the picture covers the window; erasing would only flicker
    case WM_PAINT: {
        PAINTSTRUCT ps;
        // BeginPaint and EndPaint run even before the first Draw: they validate the window, and
        // without them WM_PAINT would keep coming back.
        HDC dc = BeginPaint(window, &ps);
        if (self != nullptr && self->drawn_) StretchPicture(dc, self->lastRect_, self->picture_);
        EndPaint(window, &ps);
        return 0;
    }
    case WM_DESTROY:
        if (self != nullptr) self->childDestroyed_ = true;
        return 0;
    default:
        return DefWindowProcA(window, message, wParam, lParam);
    }
}

}  // namespace forms::win32
