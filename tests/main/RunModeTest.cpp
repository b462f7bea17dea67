// The first argument decides the run mode; anything unrecognised runs the saver.
#include <gtest/gtest.h>

#include "main/CommandLine.h"
#include "main/RunMode.h"

namespace {

// Pins down how the first argument, once upper-cased, picks the mode. One leading slash or dash is
// skipped and the next letter decides, so another selects the password mode by its A, while //p
// runs the saver because a slash follows the skipped one. An empty argument means setup.
TEST(RunMode, FirstArgumentSelectsTheMode) {
    const struct {
        const char* arg1;
        TRunMode mode;
    } cases[] = {
        {"", rmSetup},
        {"/s", rmSaver},      {"/S", rmSaver},     {"s", rmSaver},     {"/x", rmSaver},
        {"-foo", rmSaver},    {"/", rmSaver},      {"-", rmSaver},     {"//p", rmSaver},
        {" /p", rmSaver},     {"1234", rmSaver},   {"\xe1", rmSaver},
        {"/p", rmPreview},    {"-P", rmPreview},   {"PREVIEW", rmPreview}, {"p", rmPreview},
        {"/p:1234", rmPreview},
        {"/c:4660", rmSetup}, {"/C", rmSetup},     {"c", rmSetup},     {"Config", rmSetup},
        {"-c", rmSetup},
        {"/a", rmPassword},   {"-A", rmPassword},  {"A", rmPassword},  {"/a:1234", rmPassword},
        {"another", rmPassword},
    };
    // The modes are compared as int so that a failure prints plain numbers.
    for (const auto& c : cases)
        EXPECT_EQ(static_cast<int>(DecideRunMode(UpperCase(c.arg1))), static_cast<int>(c.mode)) << "Arg1: " << c.arg1;
}

TEST(RunMode, ComparesTheUpperCasedTextExactly) {
    // Start-up upper-cases first; the test itself is case-sensitive.
    EXPECT_EQ(DecideRunMode("/p"), rmSaver);
    // Upper-cased, the same letter would select setup.
    EXPECT_EQ(DecideRunMode("c"), rmSaver);
}

}  // namespace
