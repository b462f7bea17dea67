#pragma once
// How X input becomes the form layer's events, kept apart from the event
// loop so the rules can be checked without a server.
#include <optional>

#include "platform/form.h"

namespace forms::x11 {

// Whether a key press raises OnKeyPress, as on a system where only ordinary
// character messages do: the key must produce a character (textLength > 0
// from XLookupString, or a character keysym it cannot spell); Tab and
// Shift+Tab are taken for moving the focus; a key with Alt held and Ctrl not
// held produces a system character instead; Delete produces no character.
bool KeyRaisesKeyPress(unsigned long keysym, unsigned state, int textLength);

// Buttons 1, 2 and 3 are the left, middle and right button; the wheel (4 to
// 7) and the others raise no mouse-down event.
std::optional<TMouseButton> MouseButtonOf(unsigned button);

// The modifier keys and buttons held, from an event's state field.
TShiftState ShiftStateOf(unsigned state);

}  // namespace forms::x11
