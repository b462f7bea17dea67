// Splitting a raw command line into items, and the upper-casing of arguments.
#include <gtest/gtest.h>

#include "main/CommandLine.h"

namespace {

struct SplitCase {
    const char* line;
    std::vector<std::string> items;
};

TEST(CommandLine, SplitsLikeTheArgumentAccessor) {
    const SplitCase cases[] = {
        {"", {}},
        {"   \t ", {}},
        {"prog.scr /s", {"prog.scr", "/s"}},
        {"prog.scr /s   ", {"prog.scr", "/s"}},
        {"\"C:\\Program Files\\Veltrane.scr\" /p 1234", {"C:\\Program Files\\Veltrane.scr", "/p", "1234"}},
        // Every character from 1 to 32 separates items.
        {"prog\t/c:4660\r\n", {"prog", "/c:4660"}},
        {"prog\x01/s\x1f" "5\x7f", {"prog", "/s", "5\x7f"}},
        // Quotes group blanks, are dropped, and may open or close mid-item.
        {"prog /p \"12 \"", {"prog", "/p", "12 "}},
        {"prog /p \"  12\"", {"prog", "/p", "  12"}},
        {"prog a\"b c\"d", {"prog", "ab cd"}},
        {"prog a\"\"b", {"prog", "ab"}},
        {"prog a\"\" b", {"prog", "a", "b"}},
        // An unclosed quote runs to the end of the line.
        {"prog \"unclosed  /s", {"prog", "unclosed  /s"}},
        {"prog \"", {"prog", ""}},
        // A pair of quotes where an item would begin is skipped, however many.
        {"prog \"\" /s", {"prog", "/s"}},
        {"prog \"\"\"\" /s", {"prog", "/s"}},
        {"prog \"\"  \"\" /s", {"prog", "/s"}},
        {"prog \"\"\"x\"", {"prog", "x"}},
        {"prog \"\"", {"prog"}},
        // Bytes above 127 belong to items.
        {"prog \xe9/s \xa0", {"prog", "\xe9/s", "\xa0"}},
    };
    for (const auto& c : cases) EXPECT_EQ(SplitCommandLine(c.line), c.items) << "line: " << c.line;
}

TEST(CommandLine, ParamStrCountsAfterTheProgramAndIsEmptyBeyondTheLast) {
    const auto items = SplitCommandLine("\"C:\\a b\\prog.scr\" /p 1234");
    EXPECT_EQ(ParamStr(items, 1), "/p");
    EXPECT_EQ(ParamStr(items, 2), "1234");
    EXPECT_EQ(ParamStr(items, 3), "");
    EXPECT_EQ(ParamStr(SplitCommandLine("prog"), 1), "");
    EXPECT_EQ(ParamStr(SplitCommandLine(""), 1), "");
}

TEST(CommandLine, UpperCaseChangesOnlyTheLettersAToZ) {
    EXPECT_EQ(UpperCase("/c:4660 preview 0x1f4"), "/C:4660 PREVIEW 0X1F4");
    EXPECT_EQ(UpperCase("az`{@["), "AZ`{@[");
    EXPECT_EQ(UpperCase("\xe4\xe9\xff" "b"), "\xe4\xe9\xff" "B");
    EXPECT_EQ(UpperCase(""), "");
}

}  // namespace
