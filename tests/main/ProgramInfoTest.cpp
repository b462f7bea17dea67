// --help, --version and --add-to-xscreensaver on the Linux program: which arguments ask for them,
// and that the usage names every mode and hack switch.
#include "main/linux/ProgramInfo.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Checks how the Linux program recognises requests for information and what its texts contain.
// FindInfoRequest takes an argv-style array with the program name first, and a request counts even
// after another switch such as -root. A spelling has to match as a whole, so --helpx gives None,
// and --version followed by --help gives Version.
TEST(FindInfoRequest, HelpAndVersionSpellingsAnywhereOtherArgumentsNot) {
    struct Case {
        std::vector<const char*> args;
        InfoRequest want;
    } cases[] = {
        {{"veltrane", "--help"}, InfoRequest::Help},
        {{"veltrane", "-help"}, InfoRequest::Help},
        {{"veltrane", "-h"}, InfoRequest::Help},
        {{"veltrane", "--version"}, InfoRequest::Version},
        {{"veltrane", "-version"}, InfoRequest::Version},
        {{"veltrane", "-root", "--help"}, InfoRequest::Help},
        {{"veltrane", "--version", "--help"}, InfoRequest::Version},
        {{"veltrane"}, InfoRequest::None},
        {{"veltrane", "/s"}, InfoRequest::None},
        {{"veltrane", "/h"}, InfoRequest::None},  // a saver switch like any other
        {{"veltrane", "--root"}, InfoRequest::None},
        {{"veltrane", "--helpx"}, InfoRequest::None},
        {{"veltrane", "/p", "1234"}, InfoRequest::None},
        {{"veltrane", "--add-to-xscreensaver"}, InfoRequest::AddToXScreenSaver},
        {{"veltrane", "-add-to-xscreensaver"}, InfoRequest::AddToXScreenSaver},
        {{"veltrane", "--add-to-xscreensaverx"}, InfoRequest::None},
    };
    for (const Case& c : cases) {
        std::string line;
        for (const char* a : c.args) line += std::string(a) + " ";
        // The size includes the program name, as argc does. The joined line serves only to name
        // the case when it fails.
        EXPECT_EQ(FindInfoRequest(static_cast<int>(c.args.size()), c.args.data()), c.want) << line;
    }
}

TEST(UsageText, NamesEveryModeAndHackSwitch) {
    const std::string usage = UsageText();
    // Only the presence of each word is checked, so the wording and layout of the usage can change
    // freely, but a switch dropped from it fails here.
    for (const char* word : {"/s", "/c", "/p WINDOW", "--root", "--window-id ID", "XSCREENSAVER_WINDOW", "--version",
                             "--add-to-xscreensaver"})
        EXPECT_NE(usage.find(word), std::string::npos) << word;
}

// The text is compared whole, including the newline that ends it.
TEST(VersionText, IsTheProjectVersion) { EXPECT_EQ(VersionText(), std::string("veltrane ") + VELTRANE_VERSION + "\n"); }

}  // namespace
