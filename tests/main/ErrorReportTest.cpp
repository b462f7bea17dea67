// The text of the unhandled-error report and the class names it shows.
#include <gtest/gtest.h>

#include "main/ErrorReport.h"
#include "main/StrToInt.h"

namespace veltrane_test {
struct EOddError : std::logic_error {
    EOddError() : std::logic_error("odd") {}
};
}  // namespace veltrane_test

namespace {

TEST(ErrorReport, TextLayout) {
    const struct {
        const char* message;
        std::uintptr_t address;
        const char* lineBreak;
        const char* text;
    } cases[] = {
        {"'12AB' is not a valid integer value", 0x1F4A, "\r\n",
         "Exception EConvertError in module Veltrane.scr at 00001F4A.\r\n'12AB' is not a valid integer value.\r\n"},
        // A message that already ends in a full stop gets no second one.
        {"Canvas does not allow drawing.", 0xABCDEF12, "\n",
         "Exception EConvertError in module Veltrane.scr at ABCDEF12.\nCanvas does not allow drawing.\n"},
        {"", 0, "\n", "Exception EConvertError in module Veltrane.scr at 00000000.\n.\n"},
        {"ends in a blank ", 0x10, "\n", "Exception EConvertError in module Veltrane.scr at 00000010.\nends in a blank .\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ErrorReportText("EConvertError", "Veltrane.scr", c.address, c.message, c.lineBreak), c.text);
}

template <class Thrower>
TUnhandledError Describe(Thrower thrower) {
    try {
        thrower();
    } catch (...) {
        return DescribeCurrentException();
    }
    ADD_FAILURE() << "nothing thrown";
    return {};
}

TEST(ErrorReport, DescribesTheErrorBeingHandled) {
    const TUnhandledError convert = Describe([] { StrToInt("12AB"); });
    EXPECT_EQ(convert.className, "EConvertError");
    EXPECT_EQ(convert.message, "'12AB' is not a valid integer value");
    EXPECT_NE(convert.object, nullptr);

    // The dynamic class, without its namespace, even when caught as a base.
    const TUnhandledError odd = Describe([] { throw veltrane_test::EOddError(); });
    EXPECT_EQ(odd.className, "EOddError");
    EXPECT_EQ(odd.message, "odd");

    const TUnhandledError runtime = Describe([] { throw std::runtime_error("no display"); });
    EXPECT_EQ(runtime.className, "runtime_error");
    EXPECT_EQ(runtime.message, "no display");

    // Something that is no std::exception still gets a name, and no message.
    const TUnhandledError number = Describe([] { throw 42; });
    EXPECT_EQ(number.className, "int");
    EXPECT_EQ(number.message, "");
    EXPECT_EQ(number.object, nullptr);
}

}  // namespace
