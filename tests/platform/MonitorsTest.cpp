// Which monitors a full-screen form covers with black.
#include "platform/Monitors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

using forms::MonitorsToCover;
using forms::TRect;
using Rects = std::vector<TRect>;

// Edges: left, top, right, bottom.
const TRect kPrimary{0, 0, 1920, 1080};

struct CoverCase {
    const char* name;
    Rects monitors;
    Rects covered;
};

class MonitorsToCoverTest : public ::testing::TestWithParam<CoverCase> {};

TEST_P(MonitorsToCoverTest, CoversEveryMonitorOutsideTheForm) {
    EXPECT_EQ(MonitorsToCover(GetParam().monitors, kPrimary), GetParam().covered);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, MonitorsToCoverTest,
    ::testing::Values(
        CoverCase{"OneMonitor", {kPrimary}, {}},
        CoverCase{"NoMonitorKnown", {}, {}},
        CoverCase{"SecondOnTheRight", {kPrimary, {1920, 0, 3200, 1024}}, {{1920, 0, 3200, 1024}}},
        // Left of and above the primary, as Windows places them.
        CoverCase{"NegativeCoordinates",
                  {{-1280, 0, 0, 1024}, kPrimary, {0, -768, 1024, 0}},
                  {{-1280, 0, 0, 1024}, {0, -768, 1024, 0}}},
        CoverCase{"PrimaryListedLast", {{1920, 0, 2720, 600}, kPrimary}, {{1920, 0, 2720, 600}}},
        // A mirror of the primary, or a part of it, shows the form already.
        CoverCase{"MirrorOfThePrimary", {kPrimary, kPrimary, {0, 0, 960, 540}}, {}},
        CoverCase{"SameMonitorTwice", {kPrimary, {1920, 0, 2720, 600}, {1920, 0, 2720, 600}}, {{1920, 0, 2720, 600}}},
        // Overlapping the primary only in part: the rest would show the desktop.
        CoverCase{"PartlyOverlapping", {kPrimary, {1800, 0, 3080, 1024}}, {{1800, 0, 3080, 1024}}},
        CoverCase{"EmptyMonitor", {kPrimary, {1920, 0, 1920, 1024}, {1920, 0, 3200, -1}}, {}}),
    [](const ::testing::TestParamInfo<CoverCase>& info) { return std::string(info.param.name); });

TEST(CoversOtherMonitors, OnlyTheBorderlessMaximisedFormCovers) {
    forms::TFormDesc desc;
    desc.borderStyle = forms::TBorderStyle::bsNone;
    desc.windowState = forms::TWindowState::wsMaximized;
    EXPECT_TRUE(forms::CoversOtherMonitors(desc));
    desc.windowState = forms::TWindowState::wsNormal;
    EXPECT_FALSE(forms::CoversOtherMonitors(desc));  // a borderless dialog
    desc.windowState = forms::TWindowState::wsMaximized;
    desc.borderStyle = forms::TBorderStyle::bsSizeable;
    EXPECT_FALSE(forms::CoversOtherMonitors(desc));  // a maximised window with a frame
}

// A layout change keeps the covers of the monitors that stay (their windows
// and the pictures on them), destroys those of monitors that went, and asks
// for new ones only where a monitor has none.
TEST(KeepCovers, KeepsStayingCoversAndNamesTheMissing) {
    const TRect a{1920, 0, 3200, 1024}, b{-1280, 0, 0, 1024}, c{0, -768, 1024, 0};
    struct Case {
        const char* name;
        Rects before, wanted;
        Rects destroyed, kept, missing;
    } cases[] = {
        {"FirstCover", {}, {a, b}, {}, {}, {a, b}},
        {"NothingChanged", {a, b}, {a, b}, {}, {a, b}, {}},
        {"OneWent", {a, b}, {b}, {a}, {b}, {}},
        {"OneCame", {a}, {b, a}, {}, {a}, {b}},
        {"OneMoved", {a, b}, {a, c}, {b}, {a}, {c}},
        {"AllWent", {a, b}, {}, {a, b}, {}, {}},
    };
    struct Cover {
        TRect rect;
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        std::vector<std::unique_ptr<Cover>> covers;
        for (const TRect& r : k.before) covers.push_back(std::make_unique<Cover>(Cover{r}));
        std::vector<const Cover*> staying;
        for (const auto& cover : covers)
            if (std::find(k.kept.begin(), k.kept.end(), cover->rect) != k.kept.end()) staying.push_back(cover.get());
        Rects destroyed;
        const Rects missing = forms::KeepCovers(covers, k.wanted, [&](Cover& gone) { destroyed.push_back(gone.rect); });
        EXPECT_EQ(destroyed, k.destroyed);
        EXPECT_EQ(missing, k.missing);
        // The same objects, in their order: nothing made again.
        ASSERT_EQ(covers.size(), staying.size());
        for (std::size_t i = 0; i < covers.size(); ++i) EXPECT_EQ(covers[i].get(), staying[i]);
    }
}

}  // namespace
