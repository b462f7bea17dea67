/*
 * Reads and rewrites settings text of key=value lines. Parsing collects problems instead of
 * throwing and leaves the default where no valid value appears. Formatting works from the previous
 * text, so lines it does not recognise survive a save. Both split lines and trim keys through the
 * same helpers, which keeps them agreed on which lines hold the known key.
 */
#include "platform/Settings.h"

#include <vector>

namespace forms {

namespace {

constexpr const char* kAnimateEveryMonitor = "animate-every-monitor";

std::string Trimmed(const std::string& s) {
    const char* space = " \t\r";
    const auto first = s.find_first_not_of(space);
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(space) - first + 1);
}

// The text's lines without their line ends; a last line without one counts.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        // Steps over the line end, so "a\n" gives one line and "a\n\nb" gives three, the middle
        // one empty. Blank lines must be kept for the line numbers in problems to be right.
        start = end + 1;
    }
    return lines;
}

bool IsComment(const std::string& trimmed) { return trimmed.empty() || trimmed[0] == '#'; }

// The key of a `key=value` line, empty for a comment or a line without '='.
std::string KeyOf(const std::string& line) {
    const std::string trimmed = Trimmed(line);
    const auto eq = trimmed.find('=');
    if (IsComment(trimmed) || eq == std::string::npos) return {};
    return Trimmed(trimmed.substr(0, eq));
}

// The text as a warning may show it: bytes that print nothing (a NUL, an
// escape) as \xNN.
std::string Printable(const std::string& text) {
    std::string out;
    // The unsigned type keeps bytes from 0x80 up out of the control range, so UTF-8 text passes
    // unchanged, and keeps the hex indexes from going negative. An escape byte, 0x1B, becomes
    // \x1b.
    for (const unsigned char c : text) {
        if (c >= 0x20 && c != 0x7F) {
            out += static_cast<char>(c);
        } else {
            const char* hex = "0123456789abcdef";
            out += {'\\', 'x', hex[c >> 4], hex[c & 15]};
        }
    }
    return out;
}

}  // namespace

TSettingsText ParseSettingsText(const std::string& text) {
    TSettingsText result;
    const std::vector<std::string> lines = Lines(text);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string trimmed = Trimmed(lines[i]);
        if (IsComment(trimmed)) continue;
        const std::string where = "line " + std::to_string(i + 1) + ": ";
        // Only the first '=' splits the line; any later one belongs to the value.
        const auto eq = trimmed.find('=');
        if (eq == std::string::npos) {
            result.problems.push_back(where + "not of the form key=value");
            continue;
        }
        if (Trimmed(trimmed.substr(0, eq)) != kAnimateEveryMonitor) continue;
        const std::string value = Trimmed(trimmed.substr(eq + 1));
        // The match is exact, so "True" is reported as a problem and leaves the setting as it was.
        // Among several valid lines the last one wins.
        if (value == "true" || value == "false")
            result.settings.animateEveryMonitor = value == "true";
        else
            result.problems.push_back(where + kAnimateEveryMonitor + " is \"" + Printable(value) +
                                      "\", not true or false");
    }
    return result;
}

std::string FormatSettingsText(const std::string& previous, const TSaverSettings& settings) {
    const std::string ours =
        std::string(kAnimateEveryMonitor) + "=" + (settings.animateEveryMonitor ? "true" : "false");
    std::string text;
    bool written = false;
    for (const std::string& line : Lines(previous)) {
        // Comments and lines without '=' yield an empty key, so they take this branch and are
        // copied untrimmed, carriage return included. A last line that lacked a line end gains
        // one.
        if (KeyOf(line) != kAnimateEveryMonitor) {
            text += line + "\n";
        } else if (!written) {
            text += ours + "\n";
            written = true;
        }
    }
    if (!written) text += ours + "\n";
    return text;
}

}  // namespace forms
