#pragma once
// Our windows on Win32: their classes, the one window procedure, and the
// styles and outer rectangle of a form description.
#include <windows.h>

#include "platform/form.h"

namespace forms::win32 {

// Registers the class `name` of this module with the arrow cursor the first
// time it is asked for; later calls do nothing. False when the system
// refuses it.
bool RegisterWindowClass(const char* name, WNDPROC proc, UINT style = 0);

// The window procedure of a class whose windows belong to objects of T: the
// object passes itself as the creation parameter, rides in the window's user
// data from WM_NCCREATE on and gets the messages in its HandleMessage once
// its window_ is set. Before that, and after the object has let go (user
// data 0), the system's default answers. T makes it a friend.
template <class T>
LRESULT CALLBACK WindowProcOf(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTA*>(lParam);
        SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* self = reinterpret_cast<T*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (!self || !self->window_) return DefWindowProcA(window, message, wParam, lParam);
    return self->HandleMessage(message, wParam, lParam);
}

// A left click on `window`, as forms and components tell it: a press
// (PressedLeft) takes the pointer, so that the release comes to the window
// wherever it happens; the release (the message's lParam) inside the client
// area after that press is the click, and lets the pointer go. `pressed` is
// the window's own memory of the press; another window taking the pointer
// (WM_CAPTURECHANGED, ForgetPress) forgets it.
void PressedLeft(HWND window, bool& pressed);
bool ReleasedLeftIsClick(HWND window, bool& pressed, LPARAM lParam);
void ForgetPress(HWND window, bool& pressed, LPARAM lParam);

struct TWindowStyle {
    DWORD style = 0;
    DWORD exStyle = 0;
};

TWindowStyle StyleFor(const TFormDesc& desc);

// The outer rectangle for the described client size at its position; the
// primary screen's size is needed to centre.
RECT OuterRectFor(const TFormDesc& desc, const TWindowStyle& style, int screenWidth, int screenHeight);

}  // namespace forms::win32
