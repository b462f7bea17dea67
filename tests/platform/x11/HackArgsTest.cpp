/*
 * Checks how text becomes a window id, and how the command line and an environment value together
 * choose the target window. Both tests walk a table and label each failure with its row, so one
 * broken row does not hide the rest. The first fixes the number syntax; the second builds on it to
 * fix which source wins and what counts as an error.
 */
#include "platform/x11/HackArgs.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using forms::x11::HackTarget;
using forms::x11::ParseHackTarget;
using forms::x11::ParseWindowId;

// Blanks and signs are refused although strtoul would take them, and so is zero in each spelling.
// The limit is 32 bits even where unsigned long is wider: 4294967295 passes, 4294967296 does not.
TEST(ParseWindowId, DecimalOrHexadecimalNothingElse) {
    struct Case {
        const char* text;
        bool ok;
        unsigned long id;
    } cases[] = {
        {"1234", true, 1234},       {"0x4a0000b", true, 0x4a0000b}, {"0X4A0000B", true, 0x4a0000b},
        {"4294967295", true, 0xFFFFFFFF}, {"0xffffffff", true, 0xFFFFFFFF}, {"007", true, 7},
        {"", false, 0},             {"0", false, 0},                {"0x", false, 0},
        {"0x0", false, 0},          {"12ab", false, 0},             {" 12", false, 0},
        {"12 ", false, 0},          {"-12", false, 0},              {"+12", false, 0},
        {"4294967296", false, 0},   {"0x100000000", false, 0},      {"$1F4", false, 0},
    };
    for (const Case& c : cases) {
        unsigned long id = 0;
        EXPECT_EQ(c.ok, ParseWindowId(c.text, id)) << "'" << c.text << "'";
        // After a refusal the content of id is left open; only the return value counts.
        if (c.ok) {
            EXPECT_EQ(c.id, id) << "'" << c.text << "'";
        }
    }
}

// With 77 on the command line and 88 in the variable, 77 wins; 88 in turn beats -root. A malformed
// id does not fall back to a weaker source: "window" beside -root still gives Kind::Id, with an
// error.
TEST(ParseHackTarget, WindowIdFirstThenTheDaemonsWindowThenRoot) {
    struct Case {
        const char* name;
        std::vector<const char*> args;
        // Null stands for an unset variable; an empty one gives the same result, Absent.
        const char* environment;
        HackTarget::Kind kind;
        unsigned long window;
        bool error;
    } cases[] = {
        {"no hack", {"veltrane", "/s"}, nullptr, HackTarget::Kind::Absent, 0, false},
        {"no arguments", {"veltrane"}, nullptr, HackTarget::Kind::Absent, 0, false},
        {"empty variable", {"veltrane", "/s"}, "", HackTarget::Kind::Absent, 0, false},
        {"-root", {"veltrane", "-root"}, nullptr, HackTarget::Kind::Root, 0, false},
        {"--root", {"veltrane", "--root"}, nullptr, HackTarget::Kind::Root, 0, false},
        {"-window-id", {"veltrane", "-window-id", "77"}, nullptr, HackTarget::Kind::Id, 77, false},
        {"--window-id hex", {"veltrane", "--window-id", "0x4d"}, nullptr, HackTarget::Kind::Id, 77, false},
        {"variable alone", {"veltrane"}, "0x4d", HackTarget::Kind::Id, 77, false},
        {"variable over -root", {"veltrane", "-root"}, "88", HackTarget::Kind::Id, 88, false},
        {"-window-id over the variable", {"veltrane", "-window-id", "77"}, "88", HackTarget::Kind::Id, 77, false},
        {"other options around", {"veltrane", "-fps", "-root", "-install"}, nullptr, HackTarget::Kind::Root, 0, false},
        {"-window-id without a value", {"veltrane", "-window-id"}, nullptr, HackTarget::Kind::Id, 0, true},
        {"-window-id not a number", {"veltrane", "-window-id", "abc"}, nullptr, HackTarget::Kind::Id, 0, true},
        {"variable not a number", {"veltrane", "-root"}, "window", HackTarget::Kind::Id, 0, true},
        {"saver switch is not an option", {"veltrane", "/root"}, nullptr, HackTarget::Kind::Absent, 0, false},
    };
    for (const Case& c : cases) {
        // The vector has no null after its last argument, so the parser must stop at the count,
        // notably when -window-id comes last.
        const HackTarget t = ParseHackTarget(static_cast<int>(c.args.size()), c.args.data(), c.environment);
        EXPECT_EQ(c.kind, t.kind) << c.name;
        EXPECT_EQ(c.error, !t.error.empty()) << c.name << ": " << t.error;
        if (!c.error && c.kind == HackTarget::Kind::Id) {
            EXPECT_EQ(c.window, t.window) << c.name;
        }
    }
}

}  // namespace
