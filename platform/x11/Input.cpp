#include "platform/x11/Input.h"

#include <X11/X.h>
#include <X11/keysym.h>

namespace forms::x11 {

namespace {

// XLookupString only spells Latin-1; a key of another script still produces
// a character. Keysyms below 0xFE00 are printable characters of the legacy
// sets, and 0x1000000 + code point are Unicode ones; dead keys, function
// and modifier keys lie above 0xFE00.
bool ProducesCharacter(unsigned long keysym) {
    return (keysym >= 0x20 && keysym < 0xFE00) || (keysym >= 0x1000020 && keysym <= 0x110FFFF);
}

}  // namespace

bool KeyRaisesKeyPress(unsigned long keysym, unsigned state, int textLength) {
    if (keysym == XK_Tab || keysym == XK_ISO_Left_Tab || keysym == XK_KP_Tab) return false;
    if ((state & Mod1Mask) && !(state & ControlMask)) return false;
    if (keysym == XK_Delete || keysym == XK_KP_Delete) return false;
    return textLength > 0 || ProducesCharacter(keysym);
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

}  // namespace forms::x11
