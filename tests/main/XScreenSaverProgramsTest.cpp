// Veltrane's entry in XScreenSaver's list of hacks: which entries run it, and
// how it is added to a user's file or to the system's list, every other line
// kept as it was.
#include "main/linux/XScreenSaverPrograms.h"

#include <gtest/gtest.h>

namespace {

// Splits at newlines and leaves them out: blank lines come back as empty strings, and a newline at
// the very end adds no extra one. "a\n\nb\n" gives "a", "", "b". So a file counts the same lines
// with or without its final newline, which the line count in the layout test relies on.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t nl = text.find('\n', start);
        // The last line may lack its newline: the end of the text then ends it, and start moves
        // past the size and stops the loop.
        if (nl == std::string::npos) nl = text.size();
        lines.push_back(text.substr(start, nl - start));
        start = nl + 1;
    }
    return lines;
}

// Only the program's own file name decides, and it must match whole. A leading "-", a visual such
// as "GL:", a quoted label and a folder are passed over, so "veltrane" as the label of maze is no
// match, nor are "xveltrane" and "veltrane-render".
TEST(RunsVeltrane, TheProgramWhateverItsFolderLabelVisualOrState) {
    const struct {
        const char* entry;
        bool want;
    } cases[] = {
        {"veltrane --root", true},
        {"veltrane", true},
        {"/usr/libexec/xscreensaver/veltrane --root", true},
        {"- veltrane --root", true},
        {"-\t\t\t\tveltrane --root", true},
        {"GL: veltrane --root", true},
        {"- GL: veltrane --root", true},
        {"\"Veltrane\" /tmp/root/usr/libexec/xscreensaver/veltrane --root", true},
        {"default: \"Julia\" veltrane --root", true},
        {"maze --root", false},
        {"veltrane-render --root", false},
        {"xveltrane --root", false},
        {"\"veltrane\" maze --root", false},
        {"GL: superquadrics --root", false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(RunsVeltrane(c.entry), c.want) << c.entry;
}

// The list as Debian's app-defaults file has it.
const char* const kSystem =
    "! comment: programs: not this one\n"
    "*mode:\t\t\trandom\n"
    "*programs:\t\t\t\t\t\t\t\t      \\\n"
    "\t\t\t\tmaze --root\t\t\t\t    \\n\\\n"
    "- GL: \t\t\t\tsuperquadrics --root\t\t\t    \\n\\\n"
    "- GL: \t\t\t\tsquirtorus --root\t\t\t    \\n\n"
    "\n"
    "*pointerPollTime:\t0:00:05\n";

TEST(AddVeltrane, NoUserFileStartsFromTheSystemsList) {
    const auto edit = AddVeltrane(std::nullopt, kSystem);
    ASSERT_TRUE(edit);
    EXPECT_EQ(edit->change, ProgramsChange::AddedToSystemList);
    // The blanks before each "\n" separator are dropped, but the tabs between visual and command
    // stay. In these strings "\\n" is the separator's two characters, and "\\\n" is a backslash
    // that continues the line.
    EXPECT_EQ(ProgramsEntries(edit->text),
              (std::vector<std::string>{"maze --root", "- GL: \t\t\t\tsuperquadrics --root",
                                        "- GL: \t\t\t\tsquirtorus --root", "veltrane --root"}));
    EXPECT_EQ(edit->text.find("*mode"), std::string::npos) << "only the list is taken";
    // Both sides agree only if the first "programs:" begins a line. With none after a newline,
    // npos + 1 wraps to 0, so a list that opens the text passes too, while a "*programs:" there
    // would be found at 1 and fail.
    EXPECT_EQ(edit->text.find("programs:"), edit->text.find("\nprograms:") + 1) << "the user's name for it";
}

TEST(AddVeltrane, EveryUsersLayoutKeepsItsLinesAndGainsTheEntryLast) {
    const struct {
        const char* name;
        const char* before;
        std::vector<std::string> entries;
    } cases[] = {
        {"as the settings program writes it: a blank line ends the list",
         "mode:\t\tone\nselected:\t1\nprograms:\t\t\t\t\\\n\t\t\t\tmaze --root\t\t\t\t    \\n\\\n"
         "  GL: \t\t\t\tgears --root\t\t\t    \\n\\\n\n\npointerHysteresis: 10\n",
         {"maze --root", "GL: \t\t\t\tgears --root", "veltrane --root"}},
        {"the last entry without a continuation",
         "programs:\t\\\n\tmaze --root \\n\\\n\t- qix --root \\n\ntimeout: 0:10:00\n",
         {"maze --root", "- qix --root", "veltrane --root"}},
        {"one line, no separator after the entry", "programs: maze --root\nlock: False\n",
         {"maze --root", "veltrane --root"}},
        {"an empty list", "programs:\nlock: False\n", {"veltrane --root"}},
        {"the list last in a file without a final newline", "lock: False\nprograms: \\\n  maze --root \\n",
         {"maze --root", "veltrane --root"}},
    };
    for (const auto& c : cases) {
        // The system's list is passed as well, but must not be used: the user's file has a list of
        // its own, even where that list is empty.
        const auto edit = AddVeltrane(std::string(c.before), kSystem);
        ASSERT_TRUE(edit) << c.name;
        EXPECT_EQ(edit->change, ProgramsChange::Added) << c.name;
        EXPECT_EQ(ProgramsEntries(edit->text), c.entries) << c.name << "\n" << edit->text;
        // One line more, the entry's; every other line as it was, but for the
        // continuation put onto the list's old last line.
        const std::vector<std::string> after = Lines(edit->text), old = Lines(c.before);
        ASSERT_EQ(after.size(), old.size() + 1) << c.name;
        // Walks both versions side by side: j is the old line expected next, and the added line is
        // skipped without moving it.
        std::size_t j = 0, extended = 0;
        for (const std::string& line : after) {
            if (line.find("veltrane --root") != std::string::npos) continue;
            ASSERT_LT(j, old.size()) << c.name;
            if (line != old[j]) {
                // A changed line must still begin with the whole old line, so text may only be
                // appended to it.
                EXPECT_EQ(line.compare(0, old[j].size(), old[j]), 0) << c.name << ": " << line;
                ++extended;
            }
            ++j;
        }
        // None is fine as well: the list's last line may already end in a continuation.
        EXPECT_LE(extended, 1u) << c.name;
    }
}

// An entry switched off with "-" counts as present too, so adding never brings back what the user
// disabled. The text comes back byte for byte.
TEST(AddVeltrane, AnEntryThereAlreadyChangesNothing) {
    for (const char* file : {"programs: maze --root \\n\\\n  veltrane --root \\n\n",
                             "programs: \\\n- \"Veltrane\" /usr/libexec/xscreensaver/veltrane --root \\n\n"}) {
        const auto edit = AddVeltrane(std::string(file), kSystem);
        ASSERT_TRUE(edit);
        EXPECT_EQ(edit->change, ProgramsChange::AlreadyListed) << file;
        EXPECT_EQ(edit->text, file);
    }
    // And adding twice adds once.
    const auto once = AddVeltrane(std::nullopt, kSystem);
    // The first result is fed back as a user's file, so what AddVeltrane writes must be something
    // it recognises itself.
    const auto twice = AddVeltrane(once->text, kSystem);
    EXPECT_EQ(twice->change, ProgramsChange::AlreadyListed);
    EXPECT_EQ(twice->text, once->text);
}

TEST(AddVeltrane, AUserFileWithoutAListGainsTheSystemsListAtItsEnd) {
    const std::string before = "# mine\nmode:\t\tblank\ntimeout:\t0:05:00\n";
    const auto edit = AddVeltrane(before, kSystem);
    ASSERT_TRUE(edit);
    EXPECT_EQ(edit->change, ProgramsChange::AddedToSystemList);
    EXPECT_EQ(edit->text.compare(0, before.size(), before), 0) << edit->text;
    // Three entries from the system's list and the new one.
    EXPECT_EQ(ProgramsEntries(edit->text)->size(), 4u);
    EXPECT_EQ(ProgramsEntries(edit->text)->back(), "veltrane --root");
}

// With no list on either side there is no edit at all, rather than a list holding Veltrane alone.
// A list that is present but empty is different: it gains the entry.
TEST(AddVeltrane, NothingWhenTheSystemHasNoListEither) {
    EXPECT_FALSE(AddVeltrane(std::nullopt, ""));
    EXPECT_FALSE(AddVeltrane(std::string("mode: one\n"), "*mode: random\n"));
}

}  // namespace
