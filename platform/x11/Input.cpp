/*
 * Translates X key states and button numbers into the form layer's terms, without a display
 * connection or stored state. Alt is taken to be Mod1 throughout.
 */
#include "platform/x11/Input.h"

#include <X11/X.h>

#include "platform/posix/Desktop.h"

namespace forms::x11 {

// XLookupString only spells Latin-1: the rule looks at the keysym too.
bool KeyRaisesKeyPress(unsigned long keysym, unsigned state, int textLength) {
    return posix::KeyRaisesKeyPress(static_cast<std::uint32_t>(keysym), state & Mod1Mask, state & ControlMask,
                                    textLength);
}

std::optional<TMouseButton> MouseButtonOf(unsigned button) {
    switch (button) {
        case Button1: return TMouseButton::mbLeft;
        case Button2: return TMouseButton::mbMiddle;
        case Button3: return TMouseButton::mbRight;
        default: return std::nullopt;
    }
}

// X reports the state from just before the event, so a button's own press does not show it as
// held, while its release does.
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
