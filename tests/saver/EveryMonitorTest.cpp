// "Animate every monitor" against a fake form with covers of other monitors:
// off, the covers stay black; on, each shows the engine's frame at its own
// size, all of one phase, one frame per size, as monitors come and go.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Animation.h"
#include "saver/MForm_unit.h"
#include "tests/fakes/FakeForm.h"

using fakes::FakeCover;
using fakes::FakeForm;
using fakes::FakeSystem;

namespace {

class EveryMonitor : public ::testing::Test {
protected:
    EveryMonitor() : system(64, 48) {
        MoveEventsToIgnore = 10;
        FrameBitmap.reset();
        FramesShown = 0;
        AnimateEveryMonitor = true;
    }
    void TearDown() override {
        FrameBitmap.reset();
        MonitorAnimations.clear();
        AnimateEveryMonitor = false;
    }
    void Create() {
        mform = std::make_unique<TMForm>(system);
        form = std::make_unique<FakeForm>(*mform, &system.log);
    }
    void Ticks(int n) {
        for (int i = 0; i < n; ++i) ASSERT_TRUE(form->Tick("MTimer"));
    }

    FakeSystem system;
    std::unique_ptr<TMForm> mform;
    std::unique_ptr<FakeForm> form;
};

// The engine's frame `phase` at w x h, from an animation of its own.
std::vector<std::uint8_t> EngineFrame(int w, int h, int phase) {
    engine::Animation own;
    own.CacheBudget = 0;
    own.InitAnimation(w, h);
    own.FramePhase = phase - 1;
    engine::FramePicture picture(w, h);
    own.RenderFrame(picture);
    std::vector<std::uint8_t> pixels;
    for (int r = 0; r < h; ++r) pixels.insert(pixels.end(), picture.ScanLine(r), picture.ScanLine(r) + 3 * w);
    return pixels;
}

// The pixels of the picture a canvas drew last.
std::vector<std::uint8_t> LastDrawn(fakes::FakeCanvas& canvas) {
    auto& picture = *const_cast<fakes::FakeBitmap*>(static_cast<const fakes::FakeBitmap*>(canvas.draws.back().bitmap));
    std::vector<std::uint8_t> pixels;
    for (int r = 0; r < picture.Height(); ++r) {
        const auto row = picture.Row(r);
        pixels.insert(pixels.end(), row.begin(), row.end());
    }
    return pixels;
}

// Every cover shows, at (0, 0), the frame of the primary's phase at its own size.
void ExpectInStep(FakeForm& form, const std::vector<FakeCover*>& covers, const std::string& when) {
    const int phase = Animation.FramePhase;
    ASSERT_EQ(LastDrawn(form.FakeCanvasOf()), EngineFrame(64, 48, phase)) << when << ": the primary";
    for (FakeCover* c : covers) {
        const std::string which = when + ", the " + std::to_string(c->Width()) + "x" + std::to_string(c->Height());
        ASSERT_FALSE(c->canvas.draws.empty()) << which << " shows nothing";
        EXPECT_EQ(c->canvas.draws.back().x, 0) << which;
        EXPECT_EQ(c->canvas.draws.back().y, 0) << which;
        ASSERT_EQ(c->canvas.draws.back().width, c->Width()) << which;
        ASSERT_EQ(c->canvas.draws.back().height, c->Height()) << which;
        EXPECT_EQ(LastDrawn(c->canvas), EngineFrame(c->Width(), c->Height(), phase)) << which;
    }
}

TEST_F(EveryMonitor, OffTheOtherMonitorsStayBlack) {
    AnimateEveryMonitor = false;
    Create();
    FakeCover& other = form->AddCover(40, 30);
    Ticks(3);
    EXPECT_TRUE(other.canvas.draws.empty());
    EXPECT_EQ(form->FakeCanvasOf().draws.size(), 3u);
    EXPECT_TRUE(MonitorAnimations.empty());
    EXPECT_EQ(system.bitmaps.Live(), 1);
}

// Sizes that differ in width only, in height only, in both, and the
// primary's own; two monitors of one size.
TEST_F(EveryMonitor, EachMonitorShowsTheFrameAtItsSizeInStep) {
    Create();
    const std::vector<FakeCover*> covers = {&form->AddCover(40, 30), &form->AddCover(64, 30),
                                            &form->AddCover(40, 48), &form->AddCover(64, 48),
                                            &form->AddCover(40, 30), &form->AddCover(31, 17)};
    for (int k = 1; k <= 3; ++k) {
        Ticks(1);
        ExpectInStep(*form, covers, "frame " + std::to_string(k));
        for (FakeCover* c : covers) EXPECT_EQ(c->canvas.draws.size(), static_cast<std::size_t>(k));
    }
    // One frame per size: the primary's size shows the primary's picture,
    // both 40x30 monitors the same one.
    EXPECT_EQ(covers[3]->canvas.draws.back().bitmap, FrameBitmap.get());
    EXPECT_EQ(covers[0]->canvas.draws.back().bitmap, covers[4]->canvas.draws.back().bitmap);
    EXPECT_EQ(MonitorAnimations.size(), 4u);
    EXPECT_EQ(system.bitmaps.Live(), 5);
    EXPECT_EQ(FramesShown, 3u);
}

// The cache's budget is the process's: the other sizes keep their maps in the
// primary's cache and reserve none of their own.
TEST_F(EveryMonitor, OneCacheForEverySize) {
    Create();
    form->AddCover(40, 30);
    form->AddCover(31, 17);
    Ticks(2);
    ASSERT_EQ(MonitorAnimations.size(), 2u);
    for (const auto& m : MonitorAnimations) EXPECT_EQ(m->Animation.Cache.Budget(), 0u);
    EXPECT_EQ(Animation.Cache.Entries(), 6);  // two maps of each of three sizes
    EXPECT_LE(Animation.Cache.Used(), Animation.Cache.Budget());
}

TEST_F(EveryMonitor, MonitorsThatComeAndGoWhileRunning) {
    Create();
    FakeCover& first = form->AddCover(40, 30);
    Ticks(5);
    // A monitor of a new size joins at the primary's phase.
    FakeCover& second = form->AddCover(50, 20);
    Ticks(1);
    ExpectInStep(*form, {&first, &second}, "the frame after a monitor came");
    EXPECT_EQ(second.canvas.draws.size(), 1u);
    // The last monitor of a size goes, and its animation with it.
    form->RemoveCover(first);
    Ticks(1);
    ExpectInStep(*form, {&second}, "the frame after a monitor went");
    ASSERT_EQ(MonitorAnimations.size(), 1u);
    EXPECT_EQ(MonitorAnimations[0]->FrameBitmap->Width(), 50);
    EXPECT_EQ(system.bitmaps.Live(), 2);
    // It comes back later, in step again.
    FakeCover& back = form->AddCover(40, 30);
    Ticks(1);
    ExpectInStep(*form, {&second, &back}, "the frame after it came back");
    // Around the wrap of the phase as well.
    Ticks(160 - Animation.FramePhase);
    ExpectInStep(*form, {&second, &back}, "at phase 0");
}

TEST_F(EveryMonitor, ClosingReleasesEveryPictureAndLaterTicksDrawNothing) {
    Create();
    FakeCover& other = form->AddCover(40, 30);
    Ticks(1);
    EXPECT_EQ(system.bitmaps.Live(), 2);
    form->KeyPress('a');
    EXPECT_EQ(system.bitmaps.Live(), 0);
    EXPECT_TRUE(MonitorAnimations.empty());
    form->Tick("MTimer");
    EXPECT_EQ(other.canvas.draws.size(), 1u);
}

// A monitor whose frame cannot be drawn: the error is shown, the timer runs
// on, and the primary keeps its frames.
TEST_F(EveryMonitor, AFailingMonitorLeavesTheTimerRunning) {
    Create();
    FakeCover& other = form->AddCover(40, 30);
    other.canvas.drawError = "cover gone";
    form->Tick("MTimer");
    EXPECT_EQ(form->shownErrors, std::vector<std::string>{"cover gone"});
    EXPECT_TRUE(form->Timer("MTimer").Enabled());
    other.canvas.drawError.clear();
    Ticks(1);
    ExpectInStep(*form, {&other}, "the frame after");
}

}  // namespace
