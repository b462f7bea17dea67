// A label that sizes itself takes the measured extent of its caption, in its
// own font, when built and on every caption change; its left and top stay.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/LabelLayout.h"
#include "setup/MSetup_unit.h"

namespace {

// Extents by text; a text not named is 7 pixels a character. Every line is 19 high.
class FakeMeasurer : public forms::TTextMeasurer {
public:
    std::map<std::string, int> widths;
    std::vector<std::pair<forms::TFontDesc, std::string>> asked;

    forms::TTextExtent TextExtent(const forms::TFontDesc& font, const std::string& text) override {
        asked.emplace_back(font, text);
        auto it = widths.find(text);
        return {it != widths.end() ? it->second : 7 * static_cast<int>(text.size()), 19};
    }
};

forms::TComponentDesc Label1() { return *MSetupDescription().Find("Label1"); }

TEST(LabelLayout, TakesTheMeasuredExtentWhenBuilt) {
    FakeMeasurer m;
    m.widths = {{"Please visit our site", 171}};
    const auto desc = Label1();
    forms::TLabelLayout label(desc, desc.font, m);
    EXPECT_EQ(label.Width(), 171);  // not the design's 147
    EXPECT_EQ(label.Height(), 19);
    EXPECT_EQ(label.Left(), 8);
    EXPECT_EQ(label.Top(), 136);
}

TEST(LabelLayout, MeasuresEachNewCaptionInItsOwnFont) {
    FakeMeasurer m;
    m.widths = {{"https://a.example/", 150}, {"x", 9}};
    const auto desc = Label1();
    forms::TLabelLayout label(desc, desc.font, m);
    label.SetLeft(40);
    struct Step {
        const char* caption;
        int width;
    } steps[] = {{"https://a.example/", 150}, {"x", 9}, {"", 0}, {"https://a.example/", 150}};
    for (const auto& s : steps) {
        m.asked.clear();
        label.SetCaption(s.caption);
        EXPECT_EQ(label.Caption(), s.caption);
        EXPECT_EQ(label.Width(), s.width) << s.caption;
        EXPECT_EQ(label.Left(), 40);
        EXPECT_EQ(label.Top(), 136);
        ASSERT_EQ(m.asked.size(), 1u);
        EXPECT_EQ(m.asked[0].second, s.caption);
        EXPECT_EQ(m.asked[0].first.name, "Arial");
        EXPECT_EQ(m.asked[0].first.height, -16);
        EXPECT_TRUE(m.asked[0].first.bold);
        EXPECT_TRUE(m.asked[0].first.fixedPitch);
    }
}

TEST(LabelLayout, AFixedSizeLabelKeepsItsDesignSize) {
    FakeMeasurer m;
    auto desc = Label1();
    desc.autoSize = false;
    forms::TLabelLayout label(desc, desc.font, m);
    label.SetCaption("a much longer caption than before");
    EXPECT_EQ(label.Width(), 147);
    EXPECT_EQ(label.Height(), 19);
    EXPECT_TRUE(m.asked.empty());
}

// A label that follows the dialog's font is measured in that font.
TEST(LabelLayout, ComponentFontFollowsTheFormWhenAsked) {
    const auto& form = MSetupDescription();
    auto desc = Label1();
    EXPECT_EQ(forms::ComponentFont(form, desc).name, "Arial");
    desc.parentFont = true;
    EXPECT_EQ(forms::ComponentFont(form, desc).name, "MS Sans Serif");
    EXPECT_EQ(forms::ComponentFont(form, desc).height, -11);
}

}  // namespace
