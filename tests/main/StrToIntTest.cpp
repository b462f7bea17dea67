// The integer syntax of the second argument.
#include <gtest/gtest.h>

#include <climits>

#include "main/StrToInt.h"

namespace {

// Fixes the integer syntax in three tables: texts accepted with their values, texts rejected, and
// the wording of the error. Hex digits fill 32 bits, so $FFFFFFFF is -1 and a minus sign in front
// turns it into 1, while -$80000000 wraps round to INT_MIN again. TryStrToInt reports failure by
// its result and StrToInt by throwing EConvertError.
TEST(StrToInt, AcceptedForms) {
    const struct {
        const char* text;
        std::int32_t value;
    } cases[] = {
        {"0", 0},           {"1234", 1234},       {"+12", 12},          {"-0", 0},
        {"00012", 12},      {" 12", 12},          {"   -7", -7},        {"2147483647", INT_MAX},
        {"-2147483648", INT_MIN},                 {"0000000000002147483647", INT_MAX},
        {"$1F4", 500},      {"0X1F4", 500},       {"X1F4", 500},        {"0x1f4", 500},
        {"-$1", -1},        {"+$10", 16},         {"  -X0A", -10},      {"$FFFFFFFF", -1},
        {"$7FFFFFFF", INT_MAX},                   {"$80000000", INT_MIN}, {"-$80000000", INT_MIN},
        {"-$FFFFFFFF", 1},  {"$000000001", 1},    {"$00000000000", 0},  {"0X0", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(StrToInt(c.text), c.value) << "text: '" << c.text << "'";
}

// Leading zeros are not counted towards the eight hex digits, so $000000001 is accepted while
// $100000000 is not. 1F4 fails because hex needs a prefix, and $-1 because the sign has to come
// before it.
TEST(StrToInt, RejectedForms) {
    const char* const cases[] = {
        "",  "+", "-", "$", "X", "0X", "+$", "-0X",              // sign or prefix without digits
        "12AB", "12 ", "1 2", "+-1", "- 1", "$ 1", "--1",         // stray characters
        "\t12", "\n12", "12\t",                                   // only blanks are skipped, only in front
        "2147483648", "-2147483649", "99999999999999999999",      // out of the decimal range
        "$100000000", "-$123456789", "0X1FFFFFFFF",               // more than eight hex digits
        "$G", "1E3", "12.0", "00X1", "$-1", "0XX1", "1F4",
    };
    for (const char* text : cases) {
        std::int32_t value = 42;
        // Both functions are run on each text, so the two cannot drift apart in what they reject.
        EXPECT_FALSE(TryStrToInt(text, value)) << "text: '" << text << "'";
        EXPECT_THROW(StrToInt(text), EConvertError) << "text: '" << text << "'";
    }
}

// The text is quoted unchanged, so the trailing blank of '12 ' stays visible in the message.
TEST(StrToInt, FailureNamesTheTextInSingleQuotes) {
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"12AB", "'12AB' is not a valid integer value"},
        {"", "'' is not a valid integer value"},
        {"12 ", "'12 ' is not a valid integer value"},
    };
    for (const auto& c : cases) {
        try {
            StrToInt(c.text);
            ADD_FAILURE() << "no error for '" << c.text << "'";
        } catch (const EConvertError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

}  // namespace
