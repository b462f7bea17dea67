/*
 * Gathers the window options from the command line first and chooses among them afterwards, so
 * their order does not matter. The id that wins is then parsed from text to a number. A malformed
 * id still yields Kind::Id, with the error text set, so callers must look at error before they use
 * window.
 */
#include "platform/x11/HackArgs.h"

#include <cstdint>

namespace forms::x11 {

namespace {

// Options are accepted with one dash or two.
bool IsOption(const std::string& arg, const char* name) { return arg == std::string("-") + name || arg == std::string("--") + name; }

}  // namespace

bool ParseWindowId(const std::string& text, unsigned long& id) {
    std::size_t i = 0;
    unsigned base = 10;
    // A bare "0x" is too short to count as hexadecimal and fails as decimal at the x.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) base = 16, i = 2;
    if (i >= text.size()) return false;
    std::uint64_t value = 0;
    for (; i < text.size(); ++i) {
        const char ch = text[i];
        unsigned digit;
        if (ch >= '0' && ch <= '9') digit = static_cast<unsigned>(ch - '0');
        else if (base == 16 && ch >= 'a' && ch <= 'f') digit = static_cast<unsigned>(ch - 'a' + 10);
        else if (base == 16 && ch >= 'A' && ch <= 'F') digit = static_cast<unsigned>(ch - 'A' + 10);
        else return false;
        value = value * base + digit;
        // Checking after each digit keeps the 64-bit value from wrapping: it never exceeds
        // 0xFFFFFFFF * 16 + 15.
        if (value > 0xFFFFFFFFu) return false;
    }
    if (value == 0) return false;
    id = static_cast<unsigned long>(value);
    return true;
}

HackTarget ParseHackTarget(int argc, const char* const* argv, const char* environmentWindow) {
    bool root = false, windowOption = false;
    std::string windowText;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (IsOption(arg, "root")) {
            root = true;
        } else if (IsOption(arg, "window-id")) {
            windowOption = true;
            // With no argument after it the text is empty, which does not parse, so the option
            // ends in an error instead of falling back to the environment.
            windowText = i + 1 < argc ? argv[++i] : "";
        }
    }
    HackTarget target;
    const bool fromEnvironment = !windowOption && environmentWindow && *environmentWindow;
    if (windowOption || fromEnvironment) {
        const std::string text = windowOption ? windowText : environmentWindow;
        target.kind = HackTarget::Kind::Id;
        if (!ParseWindowId(text, target.window))
            target.error = std::string(windowOption ? "-window-id" : "XSCREENSAVER_WINDOW") + ": '" + text +
                           "' is not a window id";
    } else if (root) {
        target.kind = HackTarget::Kind::Root;
    }
    return target;
}

}  // namespace forms::x11
