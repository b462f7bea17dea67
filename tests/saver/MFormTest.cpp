// The saver form's handlers against a fake form: the close rules, the frame
// tick and its timer, the picture's lifetime and the pointer.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/Animation.h"
#include "saver/MForm_unit.h"
#include "tests/fakes/FakeForm.h"

using fakes::CountOf;
using fakes::FakeForm;
using fakes::FakeSystem;
using forms::TMouseButton;

namespace {

// A fresh process: unit state as at program start, then the form built and
// created as the platform does it.
class Saver : public ::testing::Test {
protected:
    explicit Saver(int width = 64, int height = 48) : system(width, height) {
        MoveEventsToIgnore = 10;
        FrameBitmap.reset();
        FramesShown = 0;
    }
    void Create() {
        mform = std::make_unique<TMForm>(system);
        form = std::make_unique<FakeForm>(*mform, &system.log);
    }
    void TearDown() override { FrameBitmap.reset(); }

    FakeSystem system;
    std::unique_ptr<TMForm> mform;
    std::unique_ptr<FakeForm> form;
};

// ------------------------------------------------------------ close rules

struct Input {
    enum Kind { Move, Key, Down, Click, Activate } kind;
    int x = 0, y = 0;
    char key = 0;
    TMouseButton button = TMouseButton::mbLeft;
};
Input M(int x, int y) { return {Input::Move, x, y}; }
Input K(char c) { return {Input::Key, 0, 0, c}; }
Input D(TMouseButton b) { return {Input::Down, 0, 0, 0, b}; }
const Input kClick{Input::Click};
const Input kActivate{Input::Activate};

// Ten moves anywhere, which the saver swallows.
std::vector<Input> TenFarMoves() {
    std::vector<Input> v;
    for (int i = 0; i < 10; ++i) v.push_back(M(i % 2 ? 500 : 0, i % 2 ? 400 : 0));
    return v;
}
std::vector<Input> V(std::initializer_list<Input> inputs) { return inputs; }
std::vector<Input> operator+(std::vector<Input> a, const std::vector<Input>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

struct CloseCase {
    const char* name;
    std::vector<Input> inputs;
    bool closes;
};

void PrintTo(const CloseCase& c, std::ostream* os) { *os << c.name; }

class CloseRules : public Saver, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(CloseRules, ClosesOnlyOnRealInput) {
    Create();
    for (const Input& in : GetParam().inputs) {
        switch (in.kind) {
        case Input::Move: form->MouseMove(in.x, in.y); break;
        case Input::Key: form->KeyPress(in.key); break;
        case Input::Down: form->MouseDown(in.button); break;
        case Input::Click: form->Click(); break;
        case Input::Activate: form->Activate(); break;
        }
    }
    EXPECT_EQ(form->closeRequests > 0, GetParam().closes);
    EXPECT_EQ(form->quitRequested, GetParam().closes);
    EXPECT_TRUE(form->shownErrors.empty());
}

const CloseCase kCloseCases[] = {
    {"TenMovesAnywhereAreSwallowed", V({kActivate}) + TenFarMoves(), false},
    {"EleventhMoveOnlyAnchors", V({kActivate}) + TenFarMoves() + V({M(300, 300)}), false},
    {"ThreePixelsOnBothAxesClose", V({kActivate}) + TenFarMoves() + V({M(300, 300), M(303, 303)}), true},
    {"ThreePixelsBackwardsClose", V({kActivate}) + TenFarMoves() + V({M(300, 300), M(297, 297)}), true},
    {"TwoPixelsOnOneAxisDoNot",
     V({kActivate}) + TenFarMoves() + V({M(300, 300), M(302, 400), M(400, 302), M(298, 200)}),
     false},
    {"HundredToTheRightThenThreeDown",
     V({kActivate}) + TenFarMoves() + V({M(300, 300), M(400, 300), M(400, 303)}),
     true},
    {"StraightLinesNeverClose",
     V({kActivate}) + TenFarMoves() + V({M(300, 300), M(900, 300), M(0, 300), M(300, 0), M(300, 900)}),
     false},
    {"TwoPixelStepsAddUp",
     V({kActivate}) + TenFarMoves() + V({M(300, 300), M(302, 302), M(304, 304)}),
     true},
    {"AnchorAtTheOrigin", V({kActivate}) + TenFarMoves() + V({M(0, 0), M(3, 3)}), true},
    {"MovesBeforeActivationStillCount",
     TenFarMoves() + V({kActivate, M(300, 300), M(303, 303)}),
     true},
    // The first activation drops an anchor made before it.
    {"FirstActivationDropsTheAnchor",
     TenFarMoves() + V({M(0, 0), kActivate, M(300, 300)}),
     false},
    // Coming back from another program keeps it.
    {"LaterActivationKeepsTheAnchor",
     V({kActivate}) + TenFarMoves() + V({M(300, 300), kActivate, M(303, 303)}),
     true},
    {"Letter", {kActivate, K('a')}, true},
    {"Digit", {kActivate, K('7')}, true},
    {"Space", {kActivate, K(' ')}, true},
    {"Enter", {kActivate, K('\r')}, true},
    {"Escape", {kActivate, K('\x1b')}, true},
    {"KeyDuringTheIgnoredMoves", {kActivate, M(1, 1), K('q')}, true},
    {"LeftButton", {kActivate, D(TMouseButton::mbLeft)}, true},
    {"RightButton", {kActivate, D(TMouseButton::mbRight)}, true},
    {"MiddleButton", {kActivate, D(TMouseButton::mbMiddle)}, true},
    {"ClickAlone", {kActivate, kClick}, true},
    {"NothingAtAll", {kActivate}, false},
};

INSTANTIATE_TEST_SUITE_P(Inputs, CloseRules, ::testing::ValuesIn(kCloseCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Saver, TheIgnoredMovesAreCountedOncePerProcess) {
    Create();
    form->Activate();
    for (int i = 0; i < 10; ++i) form->MouseMove(i * 50, i * 50);
    EXPECT_EQ(MoveEventsToIgnore, 0);
    // A second saver form in the same process does not get ten more.
    form.reset();
    Create();
    form->Activate();
    form->MouseMove(100, 100);
    form->MouseMove(200, 200);
    EXPECT_EQ(form->closeRequests, 1);
}

// ------------------------------------------------------- creation and ticks

TEST_F(Saver, CreationMakesABlackPictureOfTheScreenAndKeepsTheTimerRunning) {
    system.screenWidth = 61;  // rows padded to 184 bytes
    system.screenHeight = 7;
    Create();
    EXPECT_EQ(Animation.MapWidth, 61);
    EXPECT_EQ(Animation.MapHeight, 7);
    EXPECT_EQ(Animation.FramePhase, 0);
    ASSERT_TRUE(FrameBitmap);
    auto& picture = static_cast<fakes::FakeBitmap&>(*FrameBitmap);
    ASSERT_EQ(picture.Width(), 61);
    ASSERT_EQ(picture.Height(), 7);
    for (int r = 0; r < 7; ++r) EXPECT_EQ(picture.Row(r), std::vector<std::uint8_t>(61 * 3, 0)) << "row " << r;
    EXPECT_EQ(form->FakeCanvasOf().brushColor, forms::clBlack);
    EXPECT_TRUE(form->Timer("MTimer").Enabled());
    EXPECT_EQ(form->Timer("MTimer").Interval(), 20);
    EXPECT_TRUE(form->FakeCanvasOf().draws.empty());
}

TEST_F(Saver, EachTickSwitchesTheTimerOffRendersDrawsAndSwitchesItOn) {
    Create();
    system.log.clear();
    ASSERT_TRUE(form->Tick("MTimer"));
    ASSERT_TRUE(form->Tick("MTimer"));
    // The first frame is drawn whole, later ones only where they changed.
    const fakes::TLog twice = {"timer MTimer off", "draw 0,0 64x48",       "timer MTimer on",
                               "timer MTimer off", "draw parts 0,0 64x48", "timer MTimer on"};
    EXPECT_EQ(system.log, twice);
    EXPECT_EQ(Animation.FramePhase, 2);
    EXPECT_EQ(form->FakeCanvasOf().draws.back().bitmap, FrameBitmap.get());
    EXPECT_EQ(FramesShown, 2u);
}

// The picture on screen is the engine's frame, row for row, and the row
// padding of the platform's bitmap is left alone.
TEST_F(Saver, TheDrawnPictureIsTheEnginesFrame) {
    system.screenWidth = 61;
    system.screenHeight = 9;
    Create();
    auto& picture = static_cast<fakes::FakeBitmap&>(*FrameBitmap);
    const auto padding = picture.Padding(0);
    for (int i = 0; i < 3; ++i) form->Tick("MTimer");

    engine::Animation own;
    own.InitAnimation(61, 9);
    engine::FramePicture expected(61, 9);
    for (int i = 0; i < 3; ++i) own.RenderFrame(expected);
    for (int r = 0; r < 9; ++r) {
        const std::vector<std::uint8_t> want(expected.ScanLine(r), expected.ScanLine(r) + 61 * 3);
        EXPECT_EQ(picture.Row(r), want) << "row " << r;
        EXPECT_EQ(picture.Padding(r), padding) << "row " << r;
    }
}

// Drawing only the changed parts keeps the window showing the engine's
// frame, every frame, over more than one loop of the animation.
TEST_F(Saver, TheWindowShowsEveryFrameWhole) {
    system.screenWidth = 45;
    system.screenHeight = 31;
    Create();
    engine::Animation own;
    own.InitAnimation(45, 31);
    engine::FramePicture expected(45, 31);
    std::size_t parts = 0;
    for (int k = 1; k <= 170; ++k) {
        ASSERT_TRUE(form->Tick("MTimer"));
        own.RenderFrame(expected);
        const auto& screen = form->FakeCanvasOf().screen;
        ASSERT_EQ(screen.size(), 31u);
        for (int r = 0; r < 31; ++r)
            ASSERT_EQ(screen[r], std::vector<std::uint8_t>(expected.ScanLine(r), expected.ScanLine(r) + 45 * 3))
                << "frame " << k << ", row " << r;
        if (k > 1) {
            ASSERT_FALSE(form->FakeCanvasOf().draws.back().whole) << "frame " << k;
            for (const forms::TRect& p : form->FakeCanvasOf().draws.back().parts)
                parts += static_cast<std::size_t>((p.right - p.left) * (p.bottom - p.top));
        }
    }
    EXPECT_LT(parts, 169u * 45 * 31) << "every pixel drawn again every frame";
}

struct TickFault {
    const char* name;
    void (*inject)(FakeForm&);
    const char* error;
};

void PrintTo(const TickFault& c, std::ostream* os) { *os << c.name; }

class TickFaults : public Saver, public ::testing::WithParamInterface<TickFault> {};

// A frame that fails is reported, and the next one still comes.
TEST_P(TickFaults, TimerComesBackOnAfterAFailedFrame) {
    Create();
    GetParam().inject(*form);
    system.log.clear();
    ASSERT_TRUE(form->Tick("MTimer"));
    ASSERT_EQ(form->shownErrors.size(), 1u);
    if (GetParam().error) {
        EXPECT_EQ(form->shownErrors[0], GetParam().error);
    }
    EXPECT_EQ(system.log, (fakes::TLog{"timer MTimer off", "timer MTimer on"}));
    EXPECT_TRUE(form->Timer("MTimer").Enabled());
    EXPECT_FALSE(form->quitRequested);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, TickFaults,
    ::testing::Values(TickFault{"DrawFails", [](FakeForm& f) { f.FakeCanvasOf().drawError = "draw failed"; },
                                "draw failed"},
                      // A picture that no longer matches the animation's size.
                      TickFault{"RenderFails", [](FakeForm&) { Animation.MapWidth += 1; }, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

// The form layer's own error policy: a frame that fails on every tick is
// told once, a working frame in between lets a new message be told, and the
// frames keep coming.
TEST_F(Saver, AFrameThatKeepsFailingIsToldOnce) {
    Create();
    fakes::FakeCanvas& canvas = form->FakeCanvasOf();
    canvas.drawError = "draw failed";
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(form->Tick("MTimer"));
    EXPECT_EQ(form->shownErrors, std::vector<std::string>{"draw failed"});
    canvas.drawError.clear();
    form->Tick("MTimer");
    canvas.drawError = "out of memory";
    form->Tick("MTimer");
    form->Tick("MTimer");
    EXPECT_EQ(form->shownErrors, (std::vector<std::string>{"draw failed", "out of memory"}));
    EXPECT_TRUE(form->Timer("MTimer").Enabled());
}

TEST_F(Saver, ATimerThatCannotStartAgainStopsTheFramesButNotTheInput) {
    Create();
    form->FakeTimerOf("MTimer").enableError = "Not enough timers available";
    EXPECT_TRUE(form->Tick("MTimer"));
    EXPECT_EQ(form->shownErrors, std::vector<std::string>{"Not enough timers available"});
    EXPECT_FALSE(form->Tick("MTimer"));
    EXPECT_EQ(form->FakeCanvasOf().draws.size(), 1u);  // the last frame stays on screen
    form->KeyPress('x');
    EXPECT_TRUE(form->quitRequested);
}

TEST_F(Saver, TicksAfterTheFirstCloseRequestNeitherRenderNorDraw) {
    Create();
    form->Tick("MTimer");
    form->KeyPress('a');
    const auto phase = Animation.FramePhase;
    ASSERT_TRUE(form->Tick("MTimer"));
    form->Tick("MTimer");
    EXPECT_EQ(Animation.FramePhase, phase);
    EXPECT_EQ(form->FakeCanvasOf().draws.size(), 1u);
    EXPECT_TRUE(form->shownErrors.empty());
}

// The left press, its click, a further move and a key all ask to close; the
// picture is released on the first and the rest change nothing.
TEST_F(Saver, ThePictureIsReleasedOnce) {
    Create();
    form->Activate();
    for (int i = 0; i < 11; ++i) form->MouseMove(10, 10);
    ASSERT_EQ(system.bitmaps.Live(), 1);
    form->MouseDown(TMouseButton::mbLeft);
    EXPECT_EQ(system.bitmaps.released, 1);
    EXPECT_FALSE(FrameBitmap);
    form->Click();
    form->MouseMove(100, 100);
    form->KeyPress('\r');
    EXPECT_EQ(form->closeRequests, 4);
    EXPECT_EQ(system.bitmaps.created, 1);
    EXPECT_EQ(system.bitmaps.released, 1);
    EXPECT_TRUE(form->shownErrors.empty());
}

// ------------------------------------------------- creation that fails part-way

struct CreateFault {
    const char* name;
    void (*inject)(FakeSystem&);
    const char* error;
};

void PrintTo(const CreateFault& c, std::ostream* os) { *os << c.name; }

class CreateFaults : public Saver, public ::testing::WithParamInterface<CreateFault> {};

TEST_P(CreateFaults, TicksDoNothingAndFailNoMore) {
    GetParam().inject(system);
    Create();
    ASSERT_EQ(form->shownErrors.size(), 1u);
    EXPECT_NE(form->shownErrors[0].find(GetParam().error), std::string::npos) << form->shownErrors[0];
    const auto phase = Animation.FramePhase;
    for (int i = 0; i < 5; ++i) form->Tick("MTimer");
    EXPECT_EQ(form->shownErrors.size(), 1u);
    EXPECT_TRUE(form->FakeCanvasOf().draws.empty());
    EXPECT_EQ(Animation.FramePhase, phase);
    // The pointer is still hidden and input still closes the saver.
    form->Activate();
    EXPECT_LT(system.cursorCount, 0);
    form->MouseDown(TMouseButton::mbRight);
    EXPECT_TRUE(form->quitRequested);
    EXPECT_EQ(form->shownErrors.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, CreateFaults,
    ::testing::Values(
        CreateFault{"NoPicture", [](FakeSystem& s) { s.bitmapError = "Out of system resources"; },
                    "Out of system resources"},
        // A screen of no size: the picture is empty and the escape map cannot be made.
        CreateFault{"NoAnimation", [](FakeSystem& s) { s.screenWidth = s.screenHeight = 0; }, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Saver, AFailedBrushLeavesTheTicksHarmless) {
    // The canvas exists only with the form; make the form fail at the brush
    // by building it from a class whose Attach arms the fault first.
    struct Arming : TMForm {
        using TMForm::TMForm;
        void Attach(forms::TForm& form) override {
            static_cast<FakeForm&>(form).FakeCanvasOf().brushError = "no brush";
            TMForm::Attach(form);
        }
    } arming(system);
    FakeForm f(arming, &system.log);
    EXPECT_EQ(f.shownErrors, std::vector<std::string>{"no brush"});
    for (int i = 0; i < 3; ++i) f.Tick("MTimer");
    EXPECT_TRUE(f.FakeCanvasOf().draws.empty());
    EXPECT_EQ(f.shownErrors.size(), 1u);
}

// ------------------------------------------------------------- the pointer

struct PointerCase {
    int startCount;
    int calls;
    int endCount;
};

void PrintTo(const PointerCase& c, std::ostream* os) { *os << "count " << c.startCount; }

class PointerHiding : public Saver, public ::testing::WithParamInterface<PointerCase> {};

TEST_P(PointerHiding, LowersTheCountUntilNegativeOnTheFirstActivationOnly) {
    system.cursorCount = GetParam().startCount;
    Create();
    EXPECT_EQ(system.showCursorCalls, 0);
    form->Activate();
    EXPECT_EQ(system.showCursorCalls, GetParam().calls);
    EXPECT_EQ(system.cursorCount, GetParam().endCount);
    form->Activate();  // back from another program
    EXPECT_EQ(system.showCursorCalls, GetParam().calls);
    EXPECT_EQ(system.cursorCount, GetParam().endCount);
}

INSTANTIATE_TEST_SUITE_P(Counts, PointerHiding,
                         ::testing::Values(PointerCase{0, 1, -1}, PointerCase{3, 4, -1}, PointerCase{-1, 1, -2}));

}  // namespace
