/*
 * Splits a raw command line in one forward pass over a null-terminated string, with helpers to
 * look up and upper-case the items.
 */
#include "main/CommandLine.h"

namespace {

bool IsSeparator(char c) {
    const auto u = static_cast<unsigned char>(c);
    // Unsigned, so that bytes above 127 do not turn negative and count as separators; 0 is left
    // out so that skipping stops at the terminator.
    return u != 0 && u <= 32;
}

}  // namespace

std::vector<std::string> SplitCommandLine(const char* p) {
    std::vector<std::string> items;
    if (p == nullptr) return items;
    for (;;) {
        // Separators, and empty quote pairs where an item would begin.
        for (;;) {
            while (IsSeparator(*p)) ++p;
            if (p[0] == '"' && p[1] == '"')
                p += 2;
            else
                break;
        }
        if (*p == '\0') return items;
        std::string item;
        while (*p != '\0' && !IsSeparator(*p)) {
            // Quotes may open anywhere in an item: a"b c"d becomes the one item ab cd.
            if (*p == '"') {
                ++p;
                while (*p != '\0' && *p != '"') item += *p++;
                if (*p != '\0') ++p;
            } else {
                item += *p++;
            }
        }
        items.push_back(std::move(item));
    }
}

std::string ParamStr(const std::vector<std::string>& items, std::size_t n) {
    return n < items.size() ? items[n] : std::string();
}

std::string UpperCase(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}
