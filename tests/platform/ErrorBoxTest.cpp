// The error box of a window system without one: the message broken into
// lines that fit, and the box laid out around them with its OK button.
#include "platform/ErrorBox.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Every character (every UTF-8 sequence) 6 pixels wide, lines 13 high.
struct Measurer : forms::TTextMeasurer {
    forms::TTextExtent TextExtent(const forms::TFontDesc&, const std::string& text) override {
        int chars = 0;
        // UTF-8 continuation bytes have the form 10xxxxxx and are not counted: "\xc3\xa9" is two
        // bytes but one character, 6 pixels.
        for (const unsigned char c : text) chars += (c & 0xC0) != 0x80;
        return {6 * chars, 13};
    }
};

// A line may fill the width exactly: "Not stored." is 11 characters, 66 pixels. At 60 pixels ten
// characters fit, so "The setting" breaks at its space, which is dropped, and a longer word is cut
// after its tenth character. A line takes at least one character however narrow the width, and an
// empty message still gives one empty line.
TEST(ErrorBox, TheMessageIsBrokenIntoLinesThatFit) {
    const struct {
        const char* name;
        std::string text;
        int width;
        std::vector<std::string> lines;
    } cases[] = {
        {"short", "Not stored.", 66, {"Not stored."}},
        {"at spaces", "The setting could not be stored", 60, {"The", "setting", "could not", "be stored"}},
        {"a word too long, in pieces", "in /a/very/long/path.", 60, {"in", "/a/very/lo", "ng/path."}},
        {"its own line ends", "one\ntwo three", 60, {"one", "two three"}},
        {"not inside a character", "\xc3\xa9\xc3\xa9\xc3\xa9", 12, {"\xc3\xa9\xc3\xa9", "\xc3\xa9"}},
        {"narrower than a character", "ab", 3, {"a", "b"}},
        {"empty", "", 60, {""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Measurer measurer;
        EXPECT_EQ(forms::BreakIntoLines(c.text, forms::TFontDesc{}, c.width, measurer), c.lines);
    }
}

TEST(ErrorBox, LaidOutAroundItsLinesWithTheButtonCentredBelow) {
    Measurer measurer;
    const std::string path(100, 'x');  // 600 pixels: wider than a line
    forms::TErrorBox box("Veltrane Screensaver", "The setting could not be stored (" + path + ").", measurer);
    const forms::TFormDesc& d = box.Description();
    EXPECT_EQ(d.caption, "Veltrane Screensaver");
    EXPECT_EQ(d.borderStyle, forms::TBorderStyle::bsSingle);
    std::vector<std::string> shown;
    // The lower edge of the label before: labels must be listed from top to bottom without
    // overlap. After the loop it is the lower edge of the text, which the button must clear.
    int bottom = 0;
    for (const auto& c : d.components) {
        if (c.kind != forms::TComponentKind::Label) continue;
        shown.push_back(c.caption);
        EXPECT_GE(c.left, 0);
        EXPECT_LE(c.left + c.width, d.clientWidth) << c.caption;
        EXPECT_GE(c.top, bottom) << "lines overlap";
        bottom = c.top + c.height;
    }
    // "(" and 59 letters make 60 characters, 360 pixels; the other 41 letters go on the next line.
    EXPECT_EQ(shown, (std::vector<std::string>{"The setting could not be stored", "(" + path.substr(0, 59),
                                               path.substr(59) + ")."}));
    const forms::TComponentDesc* ok = d.Find("OkButton");
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->caption, "OK");
    EXPECT_TRUE(ok->defaultButton && ok->cancelButton) << "Enter and Escape both answer it";
    EXPECT_GT(ok->top, bottom);
    EXPECT_LE(ok->top + ok->height, d.clientHeight);
    // Twice the centre, so nothing is halved; an odd remainder may leave it one pixel off.
    EXPECT_LE(std::abs(2 * ok->left + ok->width - d.clientWidth), 1) << "not centred";
}

}  // namespace
