#include "platform/posix/Desktop.h"

namespace forms::posix {

namespace {

// Keysyms, as X11's keysymdef.h and xkbcommon name them.
constexpr std::uint32_t kTab = 0xFF09, kIsoLeftTab = 0xFE20, kKeypadTab = 0xFF89;
constexpr std::uint32_t kDelete = 0xFFFF, kKeypadDelete = 0xFF9F;

// A keyboard's own text may spell only part of the characters; a key of
// another script still produces one. Keysyms below 0xFE00 are printable
// characters of the legacy sets, and 0x1000000 + code point are Unicode
// ones; dead keys, function and modifier keys lie above 0xFE00.
bool ProducesCharacter(std::uint32_t keysym) {
    return (keysym >= 0x20 && keysym < 0xFE00) || (keysym >= 0x1000020 && keysym <= 0x110FFFF);
}

}  // namespace

bool KeyRaisesKeyPress(std::uint32_t keysym, bool alt, bool ctrl, int textLength) {
    if (keysym == kTab || keysym == kIsoLeftTab || keysym == kKeypadTab) return false;
    if (alt && !ctrl) return false;
    if (keysym == kDelete || keysym == kKeypadDelete) return false;
    return textLength > 0 || ProducesCharacter(keysym);
}

unsigned RgbOf(TColor color) {
    if (!(color & clSystemColor)) return color & 0xFFFFFF;
    switch (color & 0xFF) {
        case 5: return 0xFFFFFF;   // window background
        case 15: return 0xF0F0F0;  // button face: the usual light grey
        case 16: return 0xA0A0A0;  // button shadow
        default: return 0x000000;  // window text and the rest
    }
}

}  // namespace forms::posix
