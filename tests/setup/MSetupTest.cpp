// The setup dialog's handlers against a dialog built from its own description.
#include <gtest/gtest.h>

#include <string>

#include "setup/MSetup_unit.h"
#include "tests/setup/FakeDialog.h"

namespace {

using setup_test::FakeDialog;
using setup_test::FakeMeasurer;
using setup_test::FakeSystem;

const std::string kLine = "Please visit our site";

// What the platform does: build the dialog, attach the form class, run the
// handler bound to OnCreate by its name.
struct Dialog {
    Dialog(int outerWidth, int linkWidth, int lineWidth) {
        measurer.widths = {{MakerLink, linkWidth}, {kLine, lineWidth}};
        form = std::make_unique<FakeDialog>(MSetupDescription(), outerWidth, measurer);
        setup.Attach(*form);
        handlers = setup.Handlers();
    }
    void Raise(const std::string& handler) {
        vcl::TEventArgs args;
        args.sender = "MSetup";
        handlers.at(handler)(args);
    }
    void Create() {
        for (const auto& e : MSetupDescription().events)
            if (e.event == vcl::TEvent::OnCreate) Raise(e.handler);
    }

    FakeMeasurer measurer;
    FakeSystem system;
    std::unique_ptr<FakeDialog> form;
    TMSetup setup{system};
    vcl::THandlerTable handlers;
};

TEST(CentredLeft, TruncatesTowardZero) {
    struct Case {
        int dialog, label, left;
    } cases[] = {
        {298, 200, 49}, {298, 201, 48},  // even and odd difference
        {298, 298, 0},                   // as wide as the dialog
        {298, 301, -1},                  // -3 halves to -1, not -2
        {298, 302, -2}, {298, 299, 0},  // -4 and -1
        {298, 700, -201},
    };
    for (const auto& c : cases) EXPECT_EQ(CentredLeft(c.dialog, c.label), c.left) << c.dialog << " " << c.label;
}

// FormCreate puts the address into Label2, which measures it, then centres
// Label2 and Label1 on the dialog's outer width; nothing else moves.
TEST(MSetupFormCreate, CentresBothLabelsOnTheOuterWidth) {
    struct Case {
        const char* what;
        int outer, link, line;    // dialog width with frame, measured label widths
        int linkLeft, lineLeft;   // expected
    } cases[] = {
        {"usual frame", 298, 232, 183, 33, 57},
        {"no frame", 292, 232, 183, 30, 54},
        {"narrow address", 298, 40, 183, 129, 57},
        {"wide address, odd difference", 298, 289, 183, 4, 57},
        {"address wider than the dialog by 3", 298, 301, 183, -1, 57},
        {"address far wider", 298, 420, 183, -61, 57},
        {"both wider", 298, 299, 305, 0, -3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Dialog d(c.outer, c.link, c.line);
        d.Create();

        auto& link = d.form->label("Label2");
        auto& line = d.form->label("Label1");
        EXPECT_EQ(link.Caption(), MakerLink);
        EXPECT_EQ(link.Width(), c.link);  // measured, no longer the design's 33
        EXPECT_EQ(link.Left(), c.linkLeft);
        EXPECT_EQ(link.Top(), 160);
        EXPECT_EQ(line.Caption(), kLine);
        EXPECT_EQ(line.Width(), c.line);
        EXPECT_EQ(line.Left(), c.lineLeft);
        EXPECT_EQ(line.Top(), 136);
        auto& logo = d.form->Image("LogoImage");
        EXPECT_EQ(logo.Left(), 76);
        EXPECT_EQ(logo.Top(), 10);
        EXPECT_TRUE(d.system.shellCalls.empty());
        EXPECT_EQ(d.form->closeRequests, 0);
    }
}

// The address is measured in Label2's own font, not the dialog's.
TEST(MSetupFormCreate, MeasuresTheAddressInTheLabelFont) {
    Dialog d(298, 232, 183);
    d.measurer.asked.clear();
    d.Create();
    bool measured = false;
    for (const auto& [font, text] : d.measurer.asked) {
        if (text != MakerLink) continue;
        measured = true;
        EXPECT_EQ(font.name, "Arial");
        EXPECT_EQ(font.height, -16);
        EXPECT_TRUE(font.bold);
        EXPECT_EQ(font.color, vcl::clBlue);
    }
    EXPECT_TRUE(measured);
}

// Each of the three opens whatever Label2 shows at the time, as "open" in a
// maximised window owned by the dialog, once per click, and the dialog stays.
TEST(MSetupClick, EveryComponentOpensTheCurrentAddress) {
    for (const char* handler : {"LogoImageClick", "Label1Click", "Label2Click"}) {
        SCOPED_TRACE(handler);
        Dialog d(298, 232, 183);
        d.Create();
        const int linkLeft = d.form->label("Label2").Left(), lineLeft = d.form->label("Label1").Left();

        d.Raise(handler);
        d.form->label("Label2").SetCaption("https://elsewhere.example/a b");
        d.Raise(handler);

        ASSERT_EQ(d.system.shellCalls.size(), 2u);
        const std::string files[] = {MakerLink, "https://elsewhere.example/a b"};
        for (int i = 0; i < 2; ++i) {
            const auto& call = d.system.shellCalls[i];
            EXPECT_EQ(call.owner, d.form.get());
            EXPECT_EQ(call.verb, "open");
            EXPECT_EQ(call.file, files[i]);
            EXPECT_EQ(call.show, 3);
        }
        EXPECT_EQ(d.form->closeRequests, 0);
        EXPECT_EQ(d.form->label("Label1").Caption(), kLine);
        EXPECT_EQ(d.form->label("Label1").Left(), lineLeft);
        EXPECT_EQ(d.form->label("Label2").Left(), linkLeft);
    }
}

// Every handler the description names exists, and the three clickable
// components are the picture and the two labels, each under the hand.
TEST(MSetupDescription, BindsEveryEventToAHandler) {
    FakeSystem system;
    TMSetup setup(system);
    const auto handlers = setup.Handlers();
    const auto& desc = MSetupDescription();
    ASSERT_EQ(desc.events.size(), 1u);
    EXPECT_EQ(desc.events[0].event, vcl::TEvent::OnCreate);
    EXPECT_TRUE(handlers.count(desc.events[0].handler));

    const char* order[] = {"LogoImage", "Label1", "Label2"};
    ASSERT_EQ(desc.components.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        const auto& c = desc.components[i];
        EXPECT_EQ(c.name, order[i]);
        EXPECT_EQ(c.cursor, vcl::TCursor::crHandPoint) << c.name;
        ASSERT_EQ(c.events.size(), 1u) << c.name;
        EXPECT_EQ(c.events[0].event, vcl::TEvent::OnClick) << c.name;
        EXPECT_EQ(c.events[0].handler, c.name + "Click");
        EXPECT_TRUE(handlers.count(c.events[0].handler)) << c.name;
    }
}

// The fixed dialog: close box only, laid out for 292 x 186 at text height 13.
TEST(MSetupDescription, IsAFixedDialogWithACloseBoxOnly) {
    const auto& desc = MSetupDescription();
    EXPECT_EQ(desc.caption, "Veltrane Screensaver 1.0");
    EXPECT_EQ(desc.borderStyle, vcl::TBorderStyle::bsSingle);
    EXPECT_TRUE(desc.borderIcons.systemMenu);
    EXPECT_FALSE(desc.borderIcons.minimize);
    EXPECT_FALSE(desc.borderIcons.maximize);
    EXPECT_EQ(desc.position, vcl::TPosition::poScreenCenter);
    EXPECT_EQ(desc.clientWidth, 292);
    EXPECT_EQ(desc.clientHeight, 186);
    EXPECT_EQ(desc.textHeight, 13);
    const auto* logo = desc.Find("LogoImage");
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(logo->picture, "MINIBMP");
    EXPECT_TRUE(logo->autoSize);
}

}  // namespace
