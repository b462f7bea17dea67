// What a form description asks of the window manager: decorations,
// functions and the initial states, for the forms this program has and
// the border styles and icons they can combine.
#include "platform/x11/WindowManagerHints.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace forms;
using namespace forms::x11;

struct HintsCase {
    const char* name;
    TBorderStyle border;
    TBorderIcons icons;
    TWindowState state;
    TFormStyle style;
    unsigned long flags, functions, decorations;
    std::vector<std::string> states;
};

class Hints : public ::testing::TestWithParam<HintsCase> {};

TEST_P(Hints, FromTheDescription) {
    const HintsCase& c = GetParam();
    TFormDesc d;
    d.borderStyle = c.border;
    d.borderIcons = c.icons;
    d.windowState = c.state;
    d.formStyle = c.style;
    const WindowManagerHints h = HintsFor(d);
    EXPECT_EQ(h.motif.flags, c.flags);
    EXPECT_EQ(h.motif.functions, c.functions);
    EXPECT_EQ(h.motif.decorations, c.decorations);
    EXPECT_EQ(h.motif.inputMode, 0);
    EXPECT_EQ(h.motif.status, 0u);
    EXPECT_EQ(h.states, c.states);
}

constexpr TBorderIcons kAll{true, true, true}, kMenuOnly{true, false, false}, kNone{false, false, false};
constexpr unsigned long kBoth = kMwmFunctions | kMwmDecorations;

INSTANTIATE_TEST_SUITE_P(
    Forms, Hints,
    ::testing::Values(
        // The saver: borderless and maximised, so full screen with nothing around it.
        HintsCase{"SaverFullScreen", TBorderStyle::bsNone, kAll, TWindowState::wsMaximized, TFormStyle::fsNormal,
                  kMwmDecorations, 0, 0, {"_NET_WM_STATE_FULLSCREEN"}},
        // The setup dialog: a fixed frame with a close box only.
        HintsCase{"SetupDialog", TBorderStyle::bsSingle, kMenuOnly, TWindowState::wsNormal, TFormStyle::fsNormal, kBoth,
                  kFuncMove | kFuncClose, kDecorBorder | kDecorTitle | kDecorMenu, {}},
        // A fixed frame never offers resizing or maximising, whatever its icons.
        HintsCase{"SingleWithAllIcons", TBorderStyle::bsSingle, kAll, TWindowState::wsNormal, TFormStyle::fsNormal,
                  kBoth, kFuncMove | kFuncClose | kFuncMinimize,
                  kDecorBorder | kDecorTitle | kDecorMenu | kDecorMinimize, {}},
        HintsCase{"SizeableWithAllIcons", TBorderStyle::bsSizeable, kAll, TWindowState::wsNormal,
                  TFormStyle::fsNormal, kBoth, kFuncMove | kFuncClose | kFuncMinimize | kFuncResize | kFuncMaximize,
                  kDecorBorder | kDecorTitle | kDecorMenu | kDecorMinimize | kDecorResize | kDecorMaximize, {}},
        HintsCase{"SizeableWithoutIcons", TBorderStyle::bsSizeable, kNone, TWindowState::wsNormal,
                  TFormStyle::fsNormal, kBoth, kFuncMove | kFuncResize, kDecorBorder | kDecorTitle | kDecorResize, {}},
        // Maximised with a frame: both maximised states; on top: above the others.
        HintsCase{"FramedMaximisedOnTop", TBorderStyle::bsSizeable, kNone, TWindowState::wsMaximized,
                  TFormStyle::fsStayOnTop, kBoth, kFuncMove | kFuncResize, kDecorBorder | kDecorTitle | kDecorResize,
                  {"_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ", "_NET_WM_STATE_ABOVE"}},
        HintsCase{"BorderlessOnTop", TBorderStyle::bsNone, kAll, TWindowState::wsNormal, TFormStyle::fsStayOnTop,
                  kMwmDecorations, 0, 0, {"_NET_WM_STATE_ABOVE"}}),
    [](const ::testing::TestParamInfo<HintsCase>& info) { return std::string(info.param.name); });

}  // namespace
