// The title of the saver modes comes from the program file's name.
#include <gtest/gtest.h>

#include "main/ApplicationTitle.h"

namespace {

TEST(ApplicationTitle, NameWithoutFolderCutAtFirstDotRestLowerCase) {
    const struct {
        const char* path;
        const char* separators;
        const char* title;
    } cases[] = {
        {"C:\\Windows\\System32\\Veltrane.scr", "\\/:", "Veltrane"},
        {"C:\\WINDOWS\\SYSTEM32\\VELTRANE.SCR", "\\/:", "Veltrane"},
        {"C:\\Saver.Files\\MY.OWN.SAVER.SCR", "\\/:", "My"},
        {"C:/mixed\\dir/veltrane.scr", "\\/:", "veltrane"},
        {"D:VELTRANE.SCR", "\\/:", "Veltrane"},
        {"veltrane", "\\/:", "veltrane"},  // the first character is kept as it is
        {"/usr/local/bin/veltrane", "/", "veltrane"},
        {"/opt/v.1/VELTRANE", "/", "Veltrane"},
        {"/opt/odd\\Name.x", "/", "odd\\name"},
        {"/opt/.hidden", "/", ""},
        {"", "/", ""},
        {"/opt/\xc4XX", "/", "\xc4xx"},
    };
    for (const auto& c : cases) EXPECT_EQ(DefaultApplicationTitle(c.path, c.separators), c.title) << c.path;
}

}  // namespace
