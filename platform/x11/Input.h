#pragma once
// How X input becomes the form layer's events, kept apart from the event
// loop so the rules can be checked without a server.
#include <optional>

#include "platform/form.h"

namespace forms::x11 {

// Whether a key press raises OnKeyPress (posix::KeyRaisesKeyPress), from
// the event's state and what XLookupString spelled.
bool KeyRaisesKeyPress(unsigned long keysym, unsigned state, int textLength);

// Buttons 1, 2 and 3 are the left, middle and right button; the wheel (4 to
// 7) and the others raise no mouse-down event.
std::optional<TMouseButton> MouseButtonOf(unsigned button);

// The modifier keys and buttons held, from an event's state field.
TShiftState ShiftStateOf(unsigned state);

}  // namespace forms::x11
