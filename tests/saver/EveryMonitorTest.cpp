// "Animate every monitor" against a fake form with covers of other monitors:
// off, the covers stay black; on, each shows the engine's frame at its own
// size, all of one phase, one frame per size, as monitors come and go; each
// window gets only the parts that changed where it shows the last frame; a
// window nobody can see is not drawn, and no frame is made while none is seen.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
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
    }
    void TearDown() override {
        FrameBitmap.reset();
        MonitorAnimations.clear();
    }
    // The saver with "animate every monitor" on, unless told otherwise.
    void Create(bool everyMonitor = true) {
        forms::TSaverSettings settings;
        settings.animateEveryMonitor = everyMonitor;
        mform = std::make_unique<TMForm>(system, settings);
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

// What a window shows, row after row from its top-left corner.
std::vector<std::uint8_t> OnScreen(const fakes::FakeCanvas& canvas) {
    std::vector<std::uint8_t> pixels;
    for (const auto& row : canvas.screen) pixels.insert(pixels.end(), row.begin(), row.end());
    return pixels;
}

// The form and every cover show, at (0, 0), the frame of the primary's
// phase at their own sizes: as the picture drawn last, and on the screen.
void ExpectInStep(FakeForm& form, const std::vector<FakeCover*>& covers, const std::string& when,
                  bool formSeen = true) {
    const int phase = Animation.FramePhase;
    if (formSeen) {
        ASSERT_EQ(LastDrawn(form.FakeCanvasOf()), EngineFrame(64, 48, phase)) << when << ": the primary";
        ASSERT_EQ(OnScreen(form.FakeCanvasOf()), EngineFrame(64, 48, phase)) << when << ": the primary's screen";
    }
    for (FakeCover* c : covers) {
        const std::string which = when + ", the " + std::to_string(c->Width()) + "x" + std::to_string(c->Height());
        ASSERT_FALSE(c->canvas.draws.empty()) << which << " shows nothing";
        EXPECT_EQ(c->canvas.draws.back().x, 0) << which;
        EXPECT_EQ(c->canvas.draws.back().y, 0) << which;
        ASSERT_EQ(c->canvas.draws.back().width, c->Width()) << which;
        ASSERT_EQ(c->canvas.draws.back().height, c->Height()) << which;
        EXPECT_EQ(LastDrawn(c->canvas), EngineFrame(c->Width(), c->Height(), phase)) << which;
        EXPECT_EQ(OnScreen(c->canvas), EngineFrame(c->Width(), c->Height(), phase)) << which << ", on its screen";
    }
}

// The animation of the other monitors of one size.
const TMonitorAnimation* AnimationOf(int width, int height) {
    for (const auto& m : MonitorAnimations)
        if (m->FrameBitmap->Width() == width && m->FrameBitmap->Height() == height) return m.get();
    return nullptr;
}

TEST_F(EveryMonitor, OffTheOtherMonitorsStayBlack) {
    Create(false);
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

// ------------------------------------------------------- changed parts only

// Each window that shows its picture's last frame gets only what changed in
// the next: the form, a cover of the primary's size, two covers sharing one
// picture, one of a size of its own; a cover that comes gets its first
// picture whole. Every screen shows the engine's frame after every tick, over
// more than one loop.
TEST_F(EveryMonitor, EachWindowGetsOnlyTheChangedParts) {
    Create();
    std::vector<FakeCover*> covers = {&form->AddCover(64, 48), &form->AddCover(40, 30), &form->AddCover(40, 30),
                                      &form->AddCover(31, 17)};
    long long partsArea = 0, wholeArea = 0;
    for (int k = 1; k <= 170; ++k) {
        if (k == 90) covers.push_back(&form->AddCover(50, 20));
        Ticks(1);
        ExpectInStep(*form, covers, "frame " + std::to_string(k));
        for (std::size_t i = 0; i <= covers.size(); ++i) {
            fakes::FakeCanvas& canvas = i < covers.size() ? covers[i]->canvas : form->FakeCanvasOf();
            const auto& last = canvas.draws.back();
            const bool first = canvas.draws.size() == 1;
            ASSERT_EQ(last.whole, first) << "frame " << k << ", window " << i;
            if (first) continue;
            for (const forms::TRect& p : last.parts) partsArea += (p.right - p.left) * (p.bottom - p.top);
            wholeArea += last.width * last.height;
        }
    }
    EXPECT_LT(partsArea, wholeArea) << "every pixel drawn again every frame";
}

// ------------------------------------------------------------ rest per window

using forms::TRestReason;

// A cover nobody can see is not drawn, while the form and the other covers
// go on; a size whose every monitor rests has no frame made. Seen again, a
// cover shows the frame of the common phase, drawn whole.
TEST_F(EveryMonitor, ACoverAtRestIsNotDrawn) {
    Create();
    FakeCover& covered = form->AddCover(40, 30);
    FakeCover& twin = form->AddCover(40, 30);
    FakeCover& unmapped = form->AddCover(31, 17);
    Ticks(2);
    form->ReportCover(covered, TRestReason::Obscured, true);
    form->ReportCover(unmapped, TRestReason::Unmapped, true);
    EXPECT_TRUE(form->Timer("MTimer").Enabled());
    const std::int32_t restingPhase = AnimationOf(31, 17)->Animation.FramePhase;
    Ticks(3);
    EXPECT_EQ(covered.canvas.draws.size(), 2u);
    EXPECT_EQ(unmapped.canvas.draws.size(), 2u);
    EXPECT_EQ(AnimationOf(31, 17)->Animation.FramePhase, restingPhase) << "a frame made for nobody";
    ExpectInStep(*form, {&twin}, "two covers at rest");

    form->ReportCover(covered, TRestReason::Obscured, false);
    form->ReportCover(unmapped, TRestReason::Unmapped, false);
    Ticks(1);
    ExpectInStep(*form, {&covered, &twin, &unmapped}, "seen again");
    EXPECT_TRUE(covered.canvas.draws.back().whole);
    EXPECT_TRUE(unmapped.canvas.draws.back().whole);
    EXPECT_FALSE(twin.canvas.draws.back().whole);
    EXPECT_EQ(FramesShown, 6u);
}

struct NobodySeesCase {
    const char* name;
    TRestReason form, cover;
    bool formWakesFirst;
};

void PrintTo(const NobodySeesCase& c, std::ostream* os) { *os << c.name; }

class NobodySees : public EveryMonitor, public ::testing::WithParamInterface<NobodySeesCase> {};

// The form rests first: the cover goes on alone, and the primary's frame is
// not made for it (another size). Then the cover rests too: the timer stops
// and no frame is made. The first window seen again brings the frames back,
// with the frame after the last one made, whole on a window that missed
// frames; then the other, in step.
TEST_P(NobodySees, NoFrameIsMadeUntilAWindowIsSeen) {
    const NobodySeesCase& c = GetParam();
    Create();
    FakeCover& other = form->AddCover(40, 30);
    Ticks(3);
    form->Report(c.form, true);
    EXPECT_TRUE(form->Timer("MTimer").Enabled()) << "rested while a cover could be seen";
    Ticks(2);
    EXPECT_EQ(form->FakeCanvasOf().draws.size(), 3u) << "a window at rest was drawn";
    EXPECT_EQ(other.canvas.draws.size(), 5u);
    ExpectInStep(*form, {&other}, "the form at rest", false);

    form->ReportCover(other, c.cover, true);
    EXPECT_FALSE(form->Timer("MTimer").Enabled()) << "frames go on while nobody can see any";
    const std::int32_t phase = Animation.FramePhase;
    EXPECT_FALSE(form->Tick("MTimer"));
    EXPECT_EQ(Animation.FramePhase, phase);

    auto wake = [&](bool theForm) {
        if (theForm)
            form->Report(c.form, false);
        else
            form->ReportCover(other, c.cover, false);
    };
    wake(c.formWakesFirst);
    ASSERT_TRUE(form->Tick("MTimer"));
    EXPECT_EQ(Animation.FramePhase, (phase + 1) % engine::kPhaseCount);
    if (c.formWakesFirst) {
        ExpectInStep(*form, {}, "the form seen again");
        EXPECT_TRUE(form->FakeCanvasOf().draws.back().whole);
        EXPECT_EQ(other.canvas.draws.size(), 5u);
    } else {
        ExpectInStep(*form, {&other}, "the cover seen again", false);
        EXPECT_EQ(form->FakeCanvasOf().draws.size(), 3u);
    }
    wake(!c.formWakesFirst);
    Ticks(1);
    ExpectInStep(*form, {&other}, "both seen again");
    EXPECT_TRUE(form->shownErrors.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Windows, NobodySees,
    ::testing::Values(NobodySeesCase{"FormCoveredCoverUnmappedFormFirst", TRestReason::Obscured, TRestReason::Unmapped, true},
                      NobodySeesCase{"FormUnmappedCoverCoveredCoverFirst", TRestReason::Unmapped, TRestReason::Obscured, false},
                      // The display goes off for every window alike.
                      NobodySeesCase{"DisplayOffCoverFirst", TRestReason::DisplayOff, TRestReason::DisplayOff, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The form at rest and the only cover seen goes with its monitor: the next
// tick makes no frame and the saver rests; a monitor that comes then wakes it.
TEST_F(EveryMonitor, TheLastWindowSeenGoes) {
    Create();
    FakeCover& other = form->AddCover(40, 30);
    Ticks(2);
    form->Report(TRestReason::Obscured, true);
    form->RemoveCover(other);
    const std::int32_t phase = Animation.FramePhase;
    ASSERT_TRUE(form->Tick("MTimer"));
    EXPECT_EQ(Animation.FramePhase, phase);
    EXPECT_FALSE(form->Timer("MTimer").Enabled());
    FakeCover& plugged = form->AddCover(50, 20);
    ASSERT_TRUE(form->Tick("MTimer"));
    ExpectInStep(*form, {&plugged}, "the new monitor", false);
    EXPECT_EQ(Animation.FramePhase, phase + 1);
}

// Off, the covers show black whether anyone sees them or not: their rest
// changes nothing, and the saver rests with its own window, as ever.
TEST_F(EveryMonitor, OffOnlyTheFormsWindowCounts) {
    Create(false);
    FakeCover& other = form->AddCover(40, 30);
    form->ReportCover(other, TRestReason::Obscured, true);
    Ticks(2);
    form->ReportCover(other, TRestReason::Obscured, false);
    Ticks(1);
    EXPECT_EQ(form->FakeCanvasOf().draws.size(), 3u);
    form->Report(TRestReason::Obscured, true);
    EXPECT_FALSE(form->Timer("MTimer").Enabled());
    form->ReportCover(other, TRestReason::Unmapped, true);
    form->ReportCover(other, TRestReason::Unmapped, false);
    EXPECT_FALSE(form->Timer("MTimer").Enabled());
    form->Report(TRestReason::Obscured, false);
    Ticks(1);
    EXPECT_TRUE(other.canvas.draws.empty());
    EXPECT_FALSE(form->FakeCanvasOf().draws.back().whole);
}

}  // namespace
