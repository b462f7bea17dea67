// The preview's geometry and its course against a scripted host window:
// when it waits, when it draws, into which rectangle, and when it stops.
#include <gtest/gtest.h>

#include <climits>
#include <stdexcept>
#include <string>
#include <vector>

#include "preview/PreviewGeometry.h"
#include "preview/PreviewLoop.h"

using preview::PreviewGeometryOf;
using preview::TRect;

namespace {

TEST(PreviewGeometry, RectangleFromTheHostWindowRectangle) {
    struct Case {
        TRect window;
        int width, height;
        TRect rect;
    };
    const Case cases[] = {
        // A window of 152 x 112 gets the picture at its own size.
        {{0, 0, 152, 112}, 153, 113, {0, 0, 152, 112}},
        // 200 x 150 at (10, 20): the stretch fills exactly 200 x 150.
        {{10, 20, 210, 170}, 201, 151, {0, 0, 200, 150}},
        // Off the top-left of the screen: only the size counts.
        {{-300, -200, -100, -50}, 201, 151, {0, 0, 200, 150}},
        {{5, 5, 5, 5}, 1, 1, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        const auto g = PreviewGeometryOf(c.window);
        EXPECT_EQ(g.PreviewWidth, c.width);
        EXPECT_EQ(g.PreviewHeight, c.height);
        EXPECT_TRUE(g.PreviewRect == c.rect) << g.PreviewRect.right << "," << g.PreviewRect.bottom;
        EXPECT_EQ(g.PreviewRect.right - g.PreviewRect.left, c.window.right - c.window.left);
        EXPECT_EQ(g.PreviewRect.bottom - g.PreviewRect.top, c.window.bottom - c.window.top);
    }
}

// A host window whose state changes as time passes; time moves only in Wait.
struct Script {
    bool namesWindow = true;
    int shownAt = 0;  // visible from this tick on ...
    int hiddenAt = INT_MAX;  // ... until this one
    int goneAt = INT_MAX;    // the host window is destroyed
    int childGoneAt = INT_MAX;  // the host destroys our child
    bool childCanBeMade = true;
    int resizedAt = INT_MAX;  // the host window changes size
    std::vector<int> exposedAt = {};  // the system asks for our child to be painted again
};

class FakeHost : public preview::PreviewHost {
public:
    explicit FakeHost(Script s) : s_(s) {}

    bool IsAlive() override { return s_.namesWindow && now_ < s_.goneAt; }
    bool IsVisible() override { return IsAlive() && now_ >= s_.shownAt && now_ < s_.hiddenAt; }
    TRect WindowRect() override {
        ++rectReads;
        return now_ < s_.resizedAt ? TRect{10, 20, 210, 170} : TRect{0, 0, 400, 300};
    }
    bool CreateChild() override {
        if (!IsVisible()) throw std::logic_error("child made before the host window was shown");
        childMade = s_.childCanBeMade;
        return childMade;
    }
    bool ChildAlive() override { return childMade && IsAlive() && now_ < s_.childGoneAt; }
    void Draw(const TRect& rect) override {
        if (!IsVisible() || !ChildAlive()) throw std::logic_error("drew at tick " + std::to_string(now_));
        if (!drawTicks.empty() && drawTicks.back() == now_) throw std::logic_error("two draws without a wait");
        drawTicks.push_back(now_);
        rects.push_back(rect);
    }
    bool Wait(int milliseconds) override {
        waits.push_back(milliseconds);
        if (++now_ > 10000) throw std::runtime_error("the preview never stopped");
        for (int t : s_.exposedAt)
            if (t == now_) return true;
        return false;
    }

    int rectReads = 0;
    bool childMade = false;
    std::vector<int> drawTicks;
    std::vector<TRect> rects;
    std::vector<int> waits;

private:
    Script s_;
    int now_ = 0;
};

struct LoopCase {
    const char* name;
    Script script;
    int draws;  // then the preview has ended
    bool child;
};

class PreviewLoop : public ::testing::TestWithParam<LoopCase> {};

TEST_P(PreviewLoop, EndsWithExitCodeZeroAtTheRightMoment) {
    const LoopCase& c = GetParam();
    FakeHost host(c.script);
    EXPECT_EQ(preview::RunPreviewLoop(host), 0);
    EXPECT_EQ(static_cast<int>(host.drawTicks.size()), c.draws);
    EXPECT_EQ(host.childMade, c.child);
    // Never a busy loop: every pause is the poll interval, one per check.
    for (int ms : host.waits) EXPECT_EQ(ms, preview::kPreviewPollMilliseconds);
    // The size is read once, when the window is first shown, and never again.
    EXPECT_LE(host.rectReads, 1);
    for (const TRect& r : host.rects) EXPECT_TRUE(r == (TRect{0, 0, 200, 150}));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PreviewLoop,
    ::testing::Values(
        LoopCase{"HandleNamesNoWindow", Script{false}, 0, false},
        LoopCase{"HiddenUntilTickFiveThenHiddenAtTickNine", Script{true, 5, 9}, 1, true},
        LoopCase{"DestroyedBeforeEverBeingShown", Script{true, 50, INT_MAX, 7}, 0, false},
        LoopCase{"HostWindowDestroyedWhileShown", Script{true, 0, INT_MAX, 6}, 1, true},
        LoopCase{"HostDestroysOurChild", Script{true, 2, INT_MAX, INT_MAX, 5}, 1, true},
        LoopCase{"ChildCannotBeMade", Script{true, 0, INT_MAX, INT_MAX, INT_MAX, false}, 0, false},
        LoopCase{"ResizeWhileShownIsNotFollowed", Script{true, 1, 8, INT_MAX, INT_MAX, true, 3, {2, 5}}, 3, true},
        // Uncovered at tick 4 and again at 7; at tick 9 it is hidden, so the
        // exposure at 9 draws nothing.
        LoopCase{"DrawsAgainOnlyWhenExposed", Script{true, 2, 9, INT_MAX, INT_MAX, true, INT_MAX, {4, 7, 9}}, 3,
                 true},
        LoopCase{"ExposedAsOurChildIsDestroyed", Script{true, 0, INT_MAX, INT_MAX, 3, true, INT_MAX, {3}}, 1, true}),
    [](const ::testing::TestParamInfo<LoopCase>& info) { return std::string(info.param.name); });

TEST(PreviewLoopCourse, WaitsWhileHiddenDrawsOnceWhenShownThenOnlyChecks) {
    FakeHost host(Script{true, 3, 6, INT_MAX, INT_MAX, true, INT_MAX, {5}});
    preview::RunPreviewLoop(host);
    // Ticks 0..2 hidden: three waits; at 3 the first draw, then a wait per
    // tick; the exposure at 5 draws again; at tick 6 the first check finds
    // the window hidden.
    EXPECT_EQ(host.drawTicks, (std::vector<int>{3, 5}));
    EXPECT_EQ(host.waits.size(), 6u);
}

TEST(PreviewLoopCourse, DrawErrorsReachTheCaller) {
    class NoCanvas : public FakeHost {
    public:
        NoCanvas() : FakeHost(Script{}) {}
        void Draw(const TRect&) override { throw preview::EInvalidOperation("Canvas does not allow drawing"); }
    } host;
    EXPECT_THROW(preview::RunPreviewLoop(host), preview::EInvalidOperation);
}

}  // namespace
