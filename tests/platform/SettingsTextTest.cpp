// The text of the Linux settings file: what reads as which setting, what is
// malformed, and what a rewrite keeps.
#include "platform/Settings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using forms::FormatSettingsText;
using forms::ParseSettingsText;
using forms::TSaverSettings;

// One settings text with what the parser must make of it; an empty problemParts demands that
// nothing at all is reported.
struct ParseCase {
    const char* text;
    // The value once the whole text is read: the last valid line decides, and it stays false where
    // no line sets it.
    bool animate;
    std::vector<std::string> problemParts;  // one per bad line
};

TEST(SettingsText, ReadsTheSettingAndTellsEachBadLine) {
    const ParseCase cases[] = {
        {"", false, {}},
        {"animate-every-monitor=true\n", true, {}},
        {"animate-every-monitor=false", false, {}},
        {"  animate-every-monitor = true \r\n", true, {}},
        {"# kept by hand\n\nbrightness=7\nanimate-every-monitor=true\n", true, {}},
        {"#animate-every-monitor=true\n", false, {}},
        {"animate-every-monitor=true\nanimate-every-monitor=false\n", false, {}},
        {"other=x=y\nanimate-every-monitor=true\n", true, {}},
        // A bad line is skipped: the others count.
        {"animate-every-monitor=yes\n", false, {"line 1: animate-every-monitor is \"yes\""}},
        {"animate-every-monitor=TRUE\n", false, {"line 1"}},
        {"animate-every-monitor=\n", false, {"line 1: animate-every-monitor is \"\""}},
        {"animate-every-monitor=true\njust words\n", true, {"line 2: not of the form key=value"}},
        {"\n\nanimate-every-monitor 1\nanimate-every-monitor=true\nx\n", true, {"line 3", "line 5"}},
        {"animate-every-monitor=true\nanimate-every-monitor=on\n", true, {"line 2"}},
        {"animate-every-monitor=\x1b[2J\n", false, {"is \"\\x1b[2J\""}},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.text);
        const forms::TSettingsText parsed = ParseSettingsText(c.text);
        EXPECT_EQ(parsed.settings.animateEveryMonitor, c.animate);
        // Stops the test on a mismatch, because the loop below indexes problems by the expected
        // count.
        ASSERT_EQ(parsed.problems.size(), c.problemParts.size());
        // Compared position by position, so problems must come in file order; only a fragment of
        // each message is fixed.
        for (std::size_t i = 0; i < c.problemParts.size(); ++i)
            EXPECT_NE(parsed.problems[i].find(c.problemParts[i]), std::string::npos) << parsed.problems[i];
    }
}

// expected is the whole resulting text, so line endings and untouched lines count too.
struct FormatCase {
    const char* previous;
    bool animate;
    const char* expected;
};

TEST(SettingsText, RewriteSetsTheKeyAndKeepsEveryOtherLine) {
    // The first line with the key is replaced in place and later ones are dropped. The new line
    // ends in a bare \n even between \r\n neighbours. Without such a line the key is appended,
    // after a newline if the last line lacks one; a commented-out key does not count.
    const FormatCase cases[] = {
        {"", true, "animate-every-monitor=true\n"},
        {"", false, "animate-every-monitor=false\n"},
        {"brightness=7\n# note\n\n", true, "brightness=7\n# note\n\nanimate-every-monitor=true\n"},
        {"brightness=7", true, "brightness=7\nanimate-every-monitor=true\n"},
        {"a=1\r\nanimate-every-monitor=true\r\nb=2\r\n", false, "a=1\r\nanimate-every-monitor=false\nb=2\r\n"},
        {"a=1\n animate-every-monitor = true\nb=2\nanimate-every-monitor=false\n", false,
         "a=1\nanimate-every-monitor=false\nb=2\n"},
        {"# animate-every-monitor=true\n", true, "# animate-every-monitor=true\nanimate-every-monitor=true\n"},
        // A malformed file is mended where it concerns us, and only there.
        {"animate-every-monitor=yes\njust words\n", true, "animate-every-monitor=true\njust words\n"},
    };
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(c.previous);
        TSaverSettings settings;
        settings.animateEveryMonitor = c.animate;
        EXPECT_EQ(FormatSettingsText(c.previous, settings), c.expected);
    }
}

// The previous texts hold no malformed line: a rewrite keeps those that do not carry the key, and
// problems would then not be empty.
TEST(SettingsText, WhatIsWrittenReadsBackTheSame) {
    for (const char* previous : {"", "x=1\n", "animate-every-monitor=true\n", "# c\nanimate-every-monitor=false"}) {
        for (bool animate : {false, true}) {
            TSaverSettings settings;
            settings.animateEveryMonitor = animate;
            const forms::TSettingsText back = ParseSettingsText(FormatSettingsText(previous, settings));
            EXPECT_TRUE(back.problems.empty()) << previous;
            EXPECT_EQ(back.settings.animateEveryMonitor, animate) << previous;
        }
    }
}

}  // namespace
