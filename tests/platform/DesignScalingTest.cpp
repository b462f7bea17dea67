// The dialog is laid out for a text height of 13 pixels; on a display whose
// dialog font is taller or shorter, positions, sizes and fonts follow the ratio.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/DesignScaling.h"
#include "setup/MSetup_unit.h"

namespace {

TEST(DesignScaling, RoundsToNearestHalvesAwayFromZero) {
    struct Case {
        int value, m, d, expected;
    } cases[] = {
        {292, 16, 13, 359},  // 359.38
        {186, 16, 13, 229},  // 228.92
        {76, 16, 13, 94},    // 93.54
        {1, 1, 2, 1},        // 0.5
        {-1, 1, 2, -1},      // -0.5
        {3, 1, 2, 2},        // 1.5
        {-16, 16, 13, -20},  // -19.69
        {-16, 10, 13, -12},  // -12.31
        {0, 20, 13, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(forms::ScaleDesignValue(c.value, c.m, c.d), c.expected) << c.value << "*" << c.m << "/" << c.d;
    }
    // The product does not overflow on the way.
    EXPECT_EQ(forms::ScaleDesignValue(2000000000, 13, 26), 1000000000);
}

TEST(DesignScaling, ScalesTheDialogByTheTextHeightRatio) {
    struct Rect {
        int left, top, width, height;
    };
    struct Case {
        int textHeight;
        int clientWidth, clientHeight, formFont;
        Rect logo, line, link, ok;
        int labelFont;
    } cases[] = {
        {13, 292, 220, -11, {76, 10, 152, 112}, {8, 136, 147, 19}, {8, 160, 33, 19}, {146, 189, 66, 23}, -16},
        {16, 359, 271, -14, {94, 12, 187, 138}, {10, 167, 181, 23}, {10, 197, 41, 23}, {180, 233, 81, 28}, -20},
        {20, 449, 338, -17, {117, 15, 234, 172}, {12, 209, 226, 29}, {12, 246, 51, 29}, {225, 291, 102, 35}, -25},
        {10, 225, 169, -8, {58, 8, 117, 86}, {6, 105, 113, 15}, {6, 123, 25, 15}, {112, 145, 51, 18}, -12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.textHeight);
        const auto d = forms::ScaleFormDesc(MSetupDescription(), c.textHeight);
        EXPECT_EQ(d.clientWidth, c.clientWidth);
        EXPECT_EQ(d.clientHeight, c.clientHeight);
        EXPECT_EQ(d.font.height, c.formFont);
        EXPECT_EQ(d.textHeight, c.textHeight);
        // A picture of the design's 152 x 112 takes the logo's scaled box.
        EXPECT_EQ(forms::ScaleToLayout(d, 152), c.logo.width);
        EXPECT_EQ(forms::ScaleToLayout(d, 112), c.logo.height);
        const Rect want[] = {c.logo, c.line, c.link, c.ok};
        const char* names[] = {"LogoImage", "Label1", "Label2", "OkButton"};
        for (int i = 0; i < 4; ++i) {
            const auto& comp = *d.Find(names[i]);
            EXPECT_EQ(comp.left, want[i].left) << comp.name;
            EXPECT_EQ(comp.top, want[i].top) << comp.name;
            EXPECT_EQ(comp.width, want[i].width) << comp.name;
            EXPECT_EQ(comp.height, want[i].height) << comp.name;
        }
        EXPECT_EQ(d.components[1].font.height, c.labelFont);
        EXPECT_EQ(d.components[2].font.height, c.labelFont);
        // Texts, names, colours and bindings are not layout.
        EXPECT_EQ(d.caption, "Veltrane Screensaver 1.0");
        EXPECT_EQ(d.components[2].caption, "Link");
        EXPECT_EQ(d.components[2].font.color, forms::clBlue);
        EXPECT_EQ(d.components[0].events[0].handler, "LogoImageClick");
    }
}

// Laid out once, a form is not scaled again by the same height, and a height
// that could not be read leaves the design as it is.
TEST(DesignScaling, ScalesOnceAndIgnoresUnusableHeights) {
    const auto once = forms::ScaleFormDesc(MSetupDescription(), 16);
    const auto twice = forms::ScaleFormDesc(once, 16);
    EXPECT_EQ(twice.clientWidth, once.clientWidth);
    EXPECT_EQ(twice.components[1].font.height, once.components[1].font.height);
    for (int bad : {0, -13}) {
        const auto d = forms::ScaleFormDesc(MSetupDescription(), bad);
        EXPECT_EQ(d.clientWidth, 292);
        EXPECT_EQ(d.textHeight, 13);
    }
}

// A picture laid out with the form: each pixel the average of what it
// covers of the picture. Whole multiples repeat every pixel exactly.
TEST(DesignScaling, PicturesScaleByAveragingWhatEachPixelCovers) {
    using resources::Picture;
    // One row: blue, green and red of each pixel all the value given.
    const auto row = [](std::vector<int> values) {
        Picture p(static_cast<int>(values.size()), 1);
        for (std::size_t i = 0; i < values.size(); ++i)
            for (int c = 0; c < 3; ++c) p.bgr[3 * i + c] = static_cast<std::uint8_t>(values[i]);
        return p;
    };
    const struct {
        const char* name;
        std::vector<int> picture;
        std::vector<int> scaled;
    } cases[] = {
        {"own size", {10, 200, 30}, {10, 200, 30}},
        {"twice: every pixel twice", {10, 200, 30}, {10, 10, 200, 200, 30, 30}},
        {"three times", {0, 255}, {0, 0, 0, 255, 255, 255}},
        {"one and a half: the middle one mixed", {0, 255}, {0, 128, 255}},
        {"two thirds", {0, 90, 180}, {30, 150}},
        {"halves round up", {0, 1}, {1}},
        {"one grey stays", {77, 77, 77}, {77, 77, 77, 77, 77}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Picture out = forms::ScalePicture(row(c.picture), static_cast<int>(c.scaled.size()), 1);
        EXPECT_EQ(out.bgr, row(c.scaled).bgr);
    }
    // Both directions at once, colours apart: MINIBMP's own pixels at twice the size.
    Picture two(2, 2);
    for (std::size_t i = 0; i < two.bgr.size(); ++i) two.bgr[i] = static_cast<std::uint8_t>(20 * i);
    const Picture big = forms::ScalePicture(two, 4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            for (int c = 0; c < 3; ++c) EXPECT_EQ(big.Pixel(x, y)[c], two.Pixel(x / 2, y / 2)[c]) << x << "," << y;
}

}  // namespace
