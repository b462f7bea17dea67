#include "platform/x11/Input.h"

#include <X11/X.h>
#include <X11/keysym.h>

namespace vcl::x11 {

bool KeyRaisesKeyPress(unsigned long keysym, unsigned state, int textLength) {
    if (keysym == XK_Tab || keysym == XK_ISO_Left_Tab || keysym == XK_KP_Tab) return false;
    if ((state & Mod1Mask) && !(state & ControlMask)) return false;
    if (keysym == XK_Delete || keysym == XK_KP_Delete) return false;
    return textLength > 0;
}

std::optional<TMouseButton> MouseButtonOf(unsigned button) {
    switch (button) {
        case Button1: return TMouseButton::mbLeft;
        case Button2: return TMouseButton::mbMiddle;
        case Button3: return TMouseButton::mbRight;
        default: return std::nullopt;
    }
}

TShiftState ShiftStateOf(unsigned state) {
    TShiftState s;
    s.shift = state & ShiftMask;
    s.ctrl = state & ControlMask;
    s.alt = state & Mod1Mask;
    s.left = state & Button1Mask;
    s.middle = state & Button2Mask;
    s.right = state & Button3Mask;
    return s;
}

}  // namespace vcl::x11
