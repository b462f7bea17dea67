// The hack's window request from its arguments and XSCREENSAVER_WINDOW,
// against a model: -window-id (its last value) first, then the environment,
// then -root; a window id is decimal or 0x/0X hexadecimal, non-zero, 32 bits.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "platform/x11/HackArgs.h"

namespace {

// Leaves id untouched when it returns false. A bare "0x" is too short to count as hexadecimal, so
// it is checked as decimal and refused at the 'x'.
bool ModelWindowId(const std::string& text, unsigned long& id) {
    const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
    const std::string digits = hex ? text.substr(2) : text;
    const std::string allowed = hex ? "0123456789abcdefABCDEF" : "0123456789";
    if (digits.empty() || digits.find_first_not_of(allowed) != std::string::npos) return false;
    // For "000" the search gives npos; std::min turns that into the length, so substr yields an
    // empty string instead of throwing.
    const std::string significant = digits.substr(std::min(digits.find_first_not_of('0'), digits.size()));
    if (significant.empty()) return false;  // zero names no window
    std::uint64_t value = 0;
    for (char c : significant) {
        // Base 16 reads a single decimal digit correctly too. Checking the range after each digit
        // keeps the 64-bit value from overflowing however long the text is: "4294967296" fails at
        // its last digit, 429496729 * 10 + 6.
        value = value * (hex ? 16 : 10) + static_cast<std::uint64_t>(std::stoi(std::string(1, c), nullptr, 16));
        if (value > 0xFFFFFFFFu) return false;
    }
    id = static_cast<unsigned long>(value);
    return true;
}

bool IsOption(const std::string& arg, const std::string& name) { return arg == "-" + name || arg == "--" + name; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The environment value first (up to the first NUL), then the arguments.
    std::vector<std::string> parts(1);
    // The bytes "5", NUL, "-root" become the environment value "5" and one argument; two NULs in a
    // row make an empty argument.
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0) parts.emplace_back();
        else parts.back() += static_cast<char>(data[i]);
    }
    // An empty first part also counts as not set, so an empty environment value is never passed
    // on.
    const bool hasEnvironment = !parts[0].empty() && parts[0][0] != '!';  // "!..." stands for "not set"
    const std::string environment = hasEnvironment ? parts[0] : "";
    std::vector<const char*> argv = {"veltrane"};
    // These pointers borrow from parts, which must not change from here on.
    for (std::size_t i = 1; i < parts.size(); ++i) argv.push_back(parts[i].c_str());

    const forms::x11::HackTarget target =
        forms::x11::ParseHackTarget(static_cast<int>(argv.size()), argv.data(), hasEnvironment ? environment.c_str() : nullptr);

    bool root = false, windowOption = false;
    std::string windowText;
    for (std::size_t i = 1; i < argv.size(); ++i) {
        if (IsOption(argv[i], "root")) root = true;
        else if (IsOption(argv[i], "window-id")) {
            windowOption = true;
            // The value is consumed whatever it looks like: in "-window-id -root" the text is
            // "-root" and root stays false. A trailing -window-id leaves empty text, which the
            // model refuses.
            windowText = i + 1 < argv.size() ? argv[++i] : "";
        }
    }
    using Kind = forms::x11::HackTarget::Kind;
    if (windowOption || hasEnvironment) {
        const std::string text = windowOption ? windowText : environment;
        unsigned long id = 0;
        const bool valid = ModelWindowId(text, id);
        // A malformed id must still be reported as an id request, with the error set, and not fall
        // back to the environment or the root window.
        FUZZ_CHECK(target.kind == Kind::Id, "no window request for '" + text + "'");
        FUZZ_CHECK(valid == target.error.empty(), "'" + text + "': " + target.error);
        if (valid) FUZZ_CHECK(target.window == id, "'" + text + "' gave " + std::to_string(target.window));
    } else {
        FUZZ_CHECK(target.kind == (root ? Kind::Root : Kind::Absent), "kind");
        FUZZ_CHECK(target.error.empty(), target.error);
    }
    return 0;
}
