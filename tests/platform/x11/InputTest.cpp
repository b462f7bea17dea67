// GoogleTest before the X headers: X.h defines None as a macro.
#include <gtest/gtest.h>

#include "platform/x11/Input.h"

#include <X11/X.h>
#include <X11/keysym.h>

namespace {

using forms::x11::KeyRaisesKeyPress;

struct KeyCase {
    const char* name;
    unsigned long keysym;
    // Mod1Mask plays Alt and Mod5Mask AltGr. Alt alone suppresses the key press, but Ctrl and Alt
    // together do not.
    unsigned state;
    // The length cannot decide by itself: Cyrillic a has 0 and raises, while Delete and Tab have 1
    // and do not.
    int textLength;  // what XLookupString produced
    bool raises;
};

// The rows come in contrasting pairs, such as Enter with and without Alt, so a changed rule shows
// which condition moved. The Unicode keysym 0x10020AC is 0x1000000 plus the code point U+20AC.
const KeyCase kKeys[] = {
    {"letter", XK_a, 0, 1, true},
    {"capital letter", XK_A, ShiftMask, 1, true},
    {"digit", XK_7, 0, 1, true},
    {"space", XK_space, 0, 1, true},
    {"Enter", XK_Return, 0, 1, true},
    {"keypad Enter", XK_KP_Enter, 0, 1, true},
    {"Escape", XK_Escape, 0, 1, true},
    {"Backspace", XK_BackSpace, 0, 1, true},
    {"Ctrl+letter: a control character", XK_x, ControlMask, 1, true},
    {"Ctrl+Alt+letter", XK_e, ControlMask | Mod1Mask, 1, true},
    {"AltGr letter (not Alt)", XK_EuroSign, Mod5Mask, 0, true},
    {"Cyrillic letter, no Latin-1 text", XK_Cyrillic_a, 0, 0, true},
    {"Unicode keysym, no Latin-1 text", 0x10020AC, 0, 0, true},
    {"Tab", XK_Tab, 0, 1, false},
    {"Shift+Tab", XK_ISO_Left_Tab, ShiftMask, 1, false},
    {"Ctrl+Tab", XK_Tab, ControlMask, 1, false},
    {"Alt+letter", XK_x, Mod1Mask, 1, false},
    {"Alt+Enter", XK_Return, Mod1Mask, 1, false},
    {"Shift alone", XK_Shift_L, ShiftMask, 0, false},
    {"Ctrl alone", XK_Control_L, 0, 0, false},
    {"Alt alone", XK_Alt_L, 0, 0, false},
    {"Delete", XK_Delete, 0, 1, false},
    {"keypad Delete", XK_KP_Delete, 0, 1, false},
    {"F1", XK_F1, 0, 0, false},
    {"arrow", XK_Left, 0, 0, false},
    {"dead key", XK_dead_acute, 0, 0, false},
    {"no symbol", NoSymbol, 0, 0, false},
};

TEST(KeyRaisesKeyPress, OnlyKeysThatProduceAnOrdinaryCharacter) {
    for (const KeyCase& k : kKeys) EXPECT_EQ(k.raises, KeyRaisesKeyPress(k.keysym, k.state, k.textLength)) << k.name;
}

TEST(MouseButtonOf, LeftMiddleRightOnlyNotTheWheel) {
    using forms::TMouseButton;
    // X counts buttons from 1 with the middle one second, so 2 must not become the right button.
    EXPECT_EQ(TMouseButton::mbLeft, forms::x11::MouseButtonOf(1));
    EXPECT_EQ(TMouseButton::mbMiddle, forms::x11::MouseButtonOf(2));
    EXPECT_EQ(TMouseButton::mbRight, forms::x11::MouseButtonOf(3));
    // X reports wheel turns as presses of buttons 4 to 7. The result must be empty for them, not
    // some default button, or scrolling would count as a click.
    for (unsigned wheelOrExtra : {4u, 5u, 6u, 7u, 8u, 9u}) EXPECT_FALSE(forms::x11::MouseButtonOf(wheelOrExtra)) << wheelOrExtra;
}

}  // namespace
