#pragma once
// What the Linux backends read and show alike: the keys that type a character,
// by the keysyms X11 and xkbcommon share, and the system colours.
#include <cstdint>

#include "platform/form.h"

namespace forms::posix {

// Whether a key press raises OnKeyPress, as on a system where only ordinary
// character messages do: the key must produce a character (textLength > 0
// from the keyboard's own text, or a character keysym it cannot spell); Tab
// and Shift+Tab are taken for moving the focus; a key with Alt held and Ctrl
// not held produces a system character instead; Delete produces no character.
bool KeyRaisesKeyPress(std::uint32_t keysym, bool alt, bool ctrl, int textLength);

// 0x00BBGGRR for a colour, system colours resolved.
unsigned RgbOf(TColor color);

}  // namespace forms::posix
