/*
 * Finds the programs list in resource text, reads its entries and adds Veltrane's. The text is
 * split into lines, FindPrograms marks the lines of the resource, ValueOf joins them into one
 * value and EntriesOf cuts that into entries. AddVeltrane edits the lines in place through Append
 * and joins them again, so the lines around the list come through unchanged. A Resource holds
 * indexes into one particular vector of lines and is out of date once lines are inserted.
 */
#include "main/linux/XScreenSaverPrograms.h"

#include <cstddef>

namespace {

struct Resource {
    std::size_t first = 0, end = 0;  // its lines, [first, end)
    std::size_t valueStart = 0;      // where the value starts in the first line
};

// Blank lines are kept, but a final newline starts no extra line: "a\nb\n" and "a\nb" both give
// two lines, and an empty text gives none.
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t nl = text.find('\n', start);
        if (nl == std::string::npos) {
            if (start < text.size()) lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, nl - start));
        start = nl + 1;
    }
    return lines;
}

// Ends every line with a newline, so a text that lacked the last one gains it.
std::string JoinLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

std::string Trim(const std::string& s) {
    const std::size_t a = s.find_first_not_of(" \t");
    if (a == std::string::npos) return "";
    return s.substr(a, s.find_last_not_of(" \t") - a + 1);
}

// A line that goes on in the next one ends with an odd number of backslashes.
bool Continues(const std::string& line) {
    // Counts from the end of the line. An even number is made of escaped backslashes only; an odd
    // one leaves a single backslash to join the next line.
    std::size_t n = 0;
    while (n < line.size() && line[line.size() - 1 - n] == '\\') ++n;
    return n % 2 == 1;
}

// "programs:", "*programs:" or "XScreenSaver.programs:" at the start of a
// line that is not a comment.
std::optional<Resource> FindPrograms(const std::vector<std::string>& lines) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        const std::size_t colon = line.find(':');
        const std::size_t start = line.find_first_not_of(" \t");
        if (colon == std::string::npos || start == std::string::npos || line[start] == '!' || line[start] == '#')
            continue;
        const std::string name = Trim(line.substr(start, colon - start));
        const std::string word = "programs";
        // Compares the end of the name, so a prefix may stand before it; the character in front
        // must then be '*' or '.', which turns down a name like "myprograms".
        if (name.size() < word.size() || name.compare(name.size() - word.size(), word.size(), word) != 0) continue;
        if (name.size() > word.size()) {
            const char before = name[name.size() - word.size() - 1];
            if (before != '*' && before != '.') continue;
        }
        // Starts as one line and grows while its last line continues, stopping at the end of the
        // text.
        Resource r{i, i + 1, colon + 1};
        while (r.end - 1 < lines.size() && Continues(lines[r.end - 1]) && r.end < lines.size()) ++r.end;
        return r;
    }
    return std::nullopt;
}

std::string ValueOf(const std::vector<std::string>& lines, const Resource& r) {
    std::string value;
    for (std::size_t i = r.first; i < r.end; ++i) {
        std::string part = i == r.first ? lines[i].substr(r.valueStart) : lines[i];
        // Only the joining backslash goes. The two characters \n that separate entries stay in the
        // value for EntriesOf.
        if (Continues(part)) part.pop_back();
        value += part;
    }
    return value;
}

std::vector<std::string> EntriesOf(const std::string& value) {
    std::vector<std::string> entries;
    std::size_t start = 0;
    for (;;) {
        // The separator is a backslash and an "n", not a line break, hence the step of 2 below.
        // Empty pieces are dropped, so a separator after the last entry adds nothing.
        const std::size_t sep = value.find("\\n", start);
        const std::string entry = Trim(value.substr(start, sep == std::string::npos ? std::string::npos : sep - start));
        if (!entry.empty()) entries.push_back(entry);
        if (sep == std::string::npos) break;
        start = sep + 2;
    }
    return entries;
}

// Puts the entry after the last one of the resource, in the layout the
// settings program writes: tabs before, the "\n" separator after.
void Append(std::vector<std::string>& lines, const Resource& r) {
    const std::string entry = std::string("\t\t\t\t") + kVeltraneEntry + "\t\t\t\t    \\n";
    std::string& last = lines[r.end - 1];
    // Worked out before any line changes, as the edits below alter the value.
    const bool empty = EntriesOf(ValueOf(lines, r)).empty();
    // The entry goes in before the blank line, and its added backslash keeps that line part of the
    // resource.
    if (r.end - 1 > r.first && Trim(last).empty()) {
        // The list ends with a blank line after the last "\n\".
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(r.end - 1), entry + "\\");
        return;
    }
    const std::string trimmed = Trim(last);
    // An empty list, or one that already ends in the separator, needs only the joining backslash.
    // Otherwise the separator comes too: "maze --root" becomes "maze --root \n\", or both commands
    // would run together as one entry.
    if (empty || (trimmed.size() >= 2 && trimmed.compare(trimmed.size() - 2, 2, "\\n") == 0))
        last += "\\";
    else
        last += " \\n\\";
    // The insertion may move the strings, so `last` must not be used after it. The new line has no
    // joining backslash and so ends the resource.
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(r.end), entry);
}

}  // namespace

std::optional<std::vector<std::string>> ProgramsEntries(const std::string& text) {
    const std::vector<std::string> lines = SplitLines(text);
    const std::optional<Resource> r = FindPrograms(lines);
    // No resource at all gives nothing, while a resource without entries gives an empty vector.
    if (!r) return std::nullopt;
    return EntriesOf(ValueOf(lines, *r));
}

// Peels the entry from the left: - GL: "Julia" /usr/bin/veltrane --root loses the dash, the visual
// and the label, then the arguments and the folder, which leaves "veltrane".
bool RunsVeltrane(const std::string& entry) {
    std::string s = Trim(entry);
    if (!s.empty() && s[0] == '-') s = Trim(s.substr(1));
    // A visual ("GL:", "default:") and a label in quotes may come first.
    const std::size_t word = s.find_first_of(" \t");
    // The quote test protects a label whose first word ends in a colon, such as "My: saver", from
    // being cut as a visual.
    if (word != std::string::npos && word > 0 && s[word - 1] == ':' && s[0] != '"') s = Trim(s.substr(word));
    if (!s.empty() && s[0] == '"') {
        // A label that is never closed leaves no command, so the answer is false.
        const std::size_t close = s.find('"', 1);
        s = close == std::string::npos ? "" : Trim(s.substr(close + 1));
    }
    const std::string command = s.substr(0, s.find_first_of(" \t"));
    const std::size_t slash = command.rfind('/');
    return (slash == std::string::npos ? command : command.substr(slash + 1)) == "veltrane";
}

std::optional<ProgramsEdit> AddVeltrane(const std::optional<std::string>& userText, const std::string& systemText) {
    std::vector<std::string> lines = userText ? SplitLines(*userText) : std::vector<std::string>{};
    if (const std::optional<Resource> own = FindPrograms(lines)) {
        // A disabled entry counts too, so a hack the user has switched off is not added a second
        // time.
        for (const std::string& entry : EntriesOf(ValueOf(lines, *own)))
            if (RunsVeltrane(entry)) return ProgramsEdit{ProgramsChange::AlreadyListed, *userText};
        Append(lines, *own);
        return ProgramsEdit{ProgramsChange::Added, JoinLines(lines)};
    }

    // No list of the user's own: the system's, under the user's name for it.
    std::vector<std::string> system = SplitLines(systemText);
    const std::optional<Resource> theirs = FindPrograms(system);
    if (!theirs) return std::nullopt;
    std::vector<std::string> list(system.begin() + static_cast<std::ptrdiff_t>(theirs->first),
                                  system.begin() + static_cast<std::ptrdiff_t>(theirs->end));
    // Only the name is replaced: "*programs: x" becomes "programs: x". The range holds at least
    // one line, so list[0] exists.
    list[0] = "programs:" + list[0].substr(theirs->valueStart);
    if (lines.empty()) {
        lines = {"# XScreenSaver Preferences File",
                 "# Made by veltrane --add-to-xscreensaver: the system's list of hacks with",
                 "# Veltrane added. Every other setting keeps the system's default.", ""};
    } else if (!Trim(lines.back()).empty()) {
        // The blank line also shields the list from a last line that ends in a backslash, which
        // would otherwise take "programs:" in as its continuation.
        lines.push_back("");
    }
    // Taken before the insertion, so it is the index of the "programs:" line in the user's text;
    // the positions in `theirs` apply only to `system`.
    const std::size_t first = lines.size();
    lines.insert(lines.end(), list.begin(), list.end());
    Append(lines, Resource{first, lines.size(), std::string("programs:").size()});
    return ProgramsEdit{ProgramsChange::AddedToSystemList, JoinLines(lines)};
}
