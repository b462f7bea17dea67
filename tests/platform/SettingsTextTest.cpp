// The text of the Linux settings file: what reads as which setting, what is
// malformed, and what a rewrite keeps.
#include "platform/Settings.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using forms::FormatSettingsText;
using forms::ParseSettingsText;
using forms::TSaverSettings;

struct ParseCase {
    const char* text;
    bool animate;
    const char* problemPart;  // nullptr: well formed
};

TEST(SettingsText, ReadsTheSettingOrTellsWhatIsWrong) {
    const ParseCase cases[] = {
        {"", false, nullptr},
        {"animate-every-monitor=true\n", true, nullptr},
        {"animate-every-monitor=false", false, nullptr},
        {"  animate-every-monitor = true \r\n", true, nullptr},
        {"# kept by hand\n\nbrightness=7\nanimate-every-monitor=true\n", true, nullptr},
        {"#animate-every-monitor=true\n", false, nullptr},
        {"animate-every-monitor=true\nanimate-every-monitor=false\n", false, nullptr},
        {"other=x=y\nanimate-every-monitor=true\n", true, nullptr},
        // Malformed: the defaults, and the line that is wrong.
        {"animate-every-monitor=yes\n", false, "line 1"},
        {"animate-every-monitor=TRUE\n", false, "line 1"},
        {"animate-every-monitor=\n", false, "line 1"},
        {"animate-every-monitor=true\njust words\n", false, "line 2"},
        {"\n\nanimate-every-monitor 1\n", false, "line 3"},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.text);
        const forms::TSettingsText parsed = ParseSettingsText(c.text);
        EXPECT_EQ(parsed.settings.animateEveryMonitor, c.animate);
        if (c.problemPart) {
            EXPECT_NE(parsed.problem.find(c.problemPart), std::string::npos) << parsed.problem;
        } else {
            EXPECT_EQ(parsed.problem, "");
        }
    }
}

struct FormatCase {
    const char* previous;
    bool animate;
    const char* expected;
};

TEST(SettingsText, RewriteSetsTheKeyAndKeepsEveryOtherLine) {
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

TEST(SettingsText, WhatIsWrittenReadsBackTheSame) {
    for (const char* previous : {"", "x=1\n", "animate-every-monitor=true\n", "# c\nanimate-every-monitor=false"}) {
        for (bool animate : {false, true}) {
            TSaverSettings settings;
            settings.animateEveryMonitor = animate;
            const forms::TSettingsText back = ParseSettingsText(FormatSettingsText(previous, settings));
            EXPECT_EQ(back.problem, "") << previous;
            EXPECT_EQ(back.settings.animateEveryMonitor, animate) << previous;
        }
    }
}

}  // namespace
