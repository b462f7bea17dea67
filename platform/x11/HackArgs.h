#pragma once
// Which window a hack draws into, from its command line and environment:
// -window-id ID (decimal or 0x hexadecimal) first, then the window a
// screen-saver daemon names in XSCREENSAVER_WINDOW, then -root.
#include <string>

namespace forms::x11 {

struct HackTarget {
    enum class Kind { Absent, Root, Id };
    Kind kind = Kind::Absent;
    unsigned long window = 0;  // Kind::Id
    std::string error;         // a malformed request; empty when fine
};

HackTarget ParseHackTarget(int argc, const char* const* argv, const char* environmentWindow);

// A window id: decimal, or hexadecimal after 0x or 0X; nothing else around
// it, not zero, at most 32 bits.
bool ParseWindowId(const std::string& text, unsigned long& id);

}  // namespace forms::x11
