// The setup dialog's handlers on a fake form built from the dialog's own
// description, with label widths chosen by a fake text measurer.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "setup/MSetup_unit.h"
#include "tests/fakes/FakeForm.h"
#include "tests/fakes/FakeSettings.h"

namespace {

const std::string kLine = "Please visit our site";

// The dialog as the platform builds it (OnCreate included); its outer width
// is the client's 292 plus a 3-pixel frame on each side: 298.
struct Dialog {
    explicit Dialog(std::map<std::string, int> widths, bool animateStored = false)
        : widths(std::move(widths)), setup(system, forms::TSaverSettings{animateStored}, settings) {
        settings.current.animateEveryMonitor = animateStored;
        form = std::make_unique<fakes::FakeForm>(setup, &system.log, [this](const std::string& text, const forms::TFontDesc& font) {
            measured.emplace_back(text, font);
            auto it = this->widths.find(text);
            return std::make_pair(it != this->widths.end() ? it->second : 7 * static_cast<int>(text.size()), 19);
        });
    }

    std::map<std::string, int> widths;
    std::vector<std::pair<std::string, forms::TFontDesc>> measured;
    fakes::FakeSystem system;
    fakes::FakeSettingsStore settings;
    TMSetup setup;
    std::unique_ptr<fakes::FakeForm> form;
};

// FormCreate puts the address into Label2, which measures it, centres Label2
// and then Label1 on the outer width with the difference halved toward zero;
// nothing else changes.
TEST(MSetupFormCreate, CentresBothLabelsOnTheOuterWidth) {
    struct Case {
        const char* what;
        int link, line;          // measured widths
        int linkLeft, lineLeft;  // expected
    } cases[] = {
        {"usual widths", 232, 183, 33, 57},
        {"narrow address", 40, 183, 129, 57},
        {"odd difference", 289, 184, 4, 57},
        {"as wide as the dialog", 298, 183, 0, 57},
        {"wider by 1", 299, 183, 0, 57},
        {"wider by 3: -1, not -2", 301, 183, -1, 57},
        {"far wider", 420, 305, -61, -3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Dialog d({{MakerLink, c.link}, {kLine, c.line}});
        ASSERT_EQ(d.form->Width(), 298);

        auto& link = d.form->Label("Label2");
        auto& line = d.form->Label("Label1");
        EXPECT_EQ(link.Caption(), MakerLink);
        EXPECT_EQ(link.Width(), c.link);  // measured, no longer the design's 33
        EXPECT_EQ(link.Left(), c.linkLeft);
        EXPECT_EQ(link.Top(), 160);
        EXPECT_EQ(line.Caption(), kLine);
        EXPECT_EQ(line.Left(), c.lineLeft);
        EXPECT_EQ(line.Top(), 136);
        EXPECT_EQ(d.form->Image("LogoImage").Left(), 76);
        EXPECT_EQ(d.form->Image("LogoImage").Top(), 10);

        // Label2 first, with its new width; Label1 keeps its caption; nothing opened or closed.
        const fakes::TLog expected = {
            "label Label2 caption " + std::string(MakerLink),
            "label Label2 left " + std::to_string(c.linkLeft),
            "label Label1 left " + std::to_string(c.lineLeft),
            "check box AnimateCheckBox cleared",
        };
        EXPECT_EQ(d.system.log, expected);
        EXPECT_EQ(d.form->closeRequests, 0);
        EXPECT_TRUE(d.form->shownErrors.empty());
    }
}

// The address is measured in Label2's own font, not in the dialog's.
TEST(MSetupFormCreate, MeasuresTheAddressInTheLabelFont) {
    Dialog d({});
    bool measured = false;
    for (const auto& [text, font] : d.measured) {
        if (text != MakerLink) continue;
        measured = true;
        EXPECT_EQ(font.name, "Arial");
        EXPECT_EQ(font.height, -16);
        EXPECT_TRUE(font.bold);
        EXPECT_TRUE(font.fixedPitch);
        EXPECT_EQ(font.color, forms::clBlue);
    }
    EXPECT_TRUE(measured);
}

// Each of the three opens whatever Label2 shows at the time, with "open", in
// a maximised window owned by the dialog, once per click; the dialog stays
// open and nothing else happens.
TEST(MSetupClick, EveryComponentOpensTheCurrentAddress) {
    for (const char* sender : {"LogoImage", "Label1", "Label2"}) {
        SCOPED_TRACE(sender);
        Dialog d({{MakerLink, 232}, {kLine, 183}});
        d.system.log.clear();

        d.form->Click(sender);
        d.form->Label("Label2").SetCaption("https://elsewhere.example/a b");
        d.system.log.clear();
        d.form->Click(sender);

        ASSERT_EQ(d.system.shellCalls.size(), 2u);
        const std::string files[] = {MakerLink, "https://elsewhere.example/a b"};
        for (int i = 0; i < 2; ++i) {
            const auto& call = d.system.shellCalls[i];
            EXPECT_EQ(call.owner, d.form.get());
            EXPECT_EQ(call.verb, "open");
            EXPECT_EQ(call.file, files[i]);
            EXPECT_EQ(call.showCommand, 3);
        }
        EXPECT_EQ(d.system.log, fakes::TLog{"shell open https://elsewhere.example/a b"});
        EXPECT_EQ(d.form->closeRequests, 0);
        EXPECT_TRUE(d.form->shownErrors.empty());
        EXPECT_EQ(d.form->Label("Label1").Caption(), kLine);
    }
}

// The clickable components are the picture and the two labels, in that order,
// each under the hand and bound to its own click handler (the fake form has
// already resolved every binding by name).
TEST(MSetupDescription, ThreeClickableComponentsUnderTheHand) {
    const auto& desc = MSetupDescription();
    ASSERT_EQ(desc.events.size(), 1u);
    EXPECT_EQ(desc.events[0].event, forms::TEvent::OnCreate);
    EXPECT_EQ(desc.events[0].handler, "FormCreate");

    const char* order[] = {"LogoImage", "Label1", "Label2"};
    ASSERT_GE(desc.components.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        const auto& c = desc.components[i];
        EXPECT_EQ(c.name, order[i]);
        EXPECT_EQ(c.cursor, forms::TCursor::crHandPoint) << c.name;
        EXPECT_TRUE(c.autoSize) << c.name;
        ASSERT_EQ(c.events.size(), 1u) << c.name;
        EXPECT_EQ(c.events[0].event, forms::TEvent::OnClick) << c.name;
        EXPECT_EQ(c.events[0].handler, c.name + "Click");
    }
    EXPECT_EQ(desc.components[0].picture, "MINIBMP");
}

// A fixed dialog with a close box only, laid out for 292 x 186 at text height 13.
TEST(MSetupDescription, IsAFixedDialogWithACloseBoxOnly) {
    const auto& desc = MSetupDescription();
    EXPECT_EQ(desc.caption, "Veltrane Screensaver 1.0");
    EXPECT_EQ(desc.borderStyle, forms::TBorderStyle::bsSingle);
    EXPECT_TRUE(desc.borderIcons.systemMenu);
    EXPECT_FALSE(desc.borderIcons.minimize);
    EXPECT_FALSE(desc.borderIcons.maximize);
    EXPECT_EQ(desc.position, forms::TPosition::poScreenCenter);
    EXPECT_EQ(desc.clientWidth, 292);
    EXPECT_EQ(desc.clientHeight, 220);
    EXPECT_EQ(desc.textHeight, 13);
}

// ---------------------------------------------------- the setting's row

// The check box shows the setting start-up read; the dialog reads nothing
// itself.
TEST(MSetupSetting, CheckBoxShowsTheStoredSetting) {
    for (bool stored : {false, true}) {
        Dialog d({}, stored);
        EXPECT_EQ(d.form->CheckBox("AnimateCheckBox").Checked(), stored);
        EXPECT_EQ(d.settings.loads, 0);
        EXPECT_TRUE(d.settings.stored.empty()) << "opening the dialog stores nothing";
    }
}

// OK and Enter store the check box as it stands and close the dialog; Cancel,
// Escape and the close box close it and store nothing, whatever was clicked.
TEST(MSetupSetting, OkAndEnterStoreCancelEscapeAndCloseBoxDoNot) {
    enum class How { Ok, Enter, Cancel, Escape, CloseBox };
    struct Case {
        const char* what;
        bool stored;
        int boxClicks;
        How how;
        bool storedAfter;  // meaningful when stores
        bool stores;
    } cases[] = {
        {"tick, OK", false, 1, How::Ok, true, true},
        {"clear, OK", true, 1, How::Ok, false, true},
        {"OK unchanged", true, 0, How::Ok, true, true},
        {"tick twice, OK", false, 2, How::Ok, false, true},
        {"tick, Enter", false, 1, How::Enter, true, true},
        {"tick, Cancel", false, 1, How::Cancel, false, false},
        {"tick, Escape", false, 1, How::Escape, false, false},
        {"clear, close box", true, 1, How::CloseBox, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Dialog d({}, c.stored);
        for (int i = 0; i < c.boxClicks; ++i) d.form->Click("AnimateCheckBox");
        switch (c.how) {
        case How::Ok: d.form->Click("OkButton"); break;
        case How::Enter: ASSERT_TRUE(d.form->DialogKey(true)); break;
        case How::Cancel: d.form->Click("CancelButton"); break;
        case How::Escape: ASSERT_TRUE(d.form->DialogKey(false)); break;
        case How::CloseBox: d.form->Close(); break;
        }
        if (c.stores) {
            ASSERT_EQ(d.settings.stored.size(), 1u);
            EXPECT_EQ(d.settings.stored[0].animateEveryMonitor, c.storedAfter);
        } else {
            EXPECT_TRUE(d.settings.stored.empty());
        }
        EXPECT_EQ(d.form->closeRequests, 1);
        EXPECT_TRUE(d.form->quitRequested);
        EXPECT_TRUE(d.form->shownErrors.empty());
        EXPECT_TRUE(d.system.shellCalls.empty());
    }
}

// A setting that cannot be stored is shown as an error that says where and
// why, on every OK (or Enter) that fails, and the dialog stays, so OK can be
// tried again (or Cancel chosen).
TEST(MSetupSetting, EveryFailedStoreIsShownWithItsPlaceAndReasonAndTheDialogStays) {
    Dialog d({});
    d.settings.failure = "/home/u/.config/veltrane/veltrane.conf: No space left on device";
    d.form->Click("AnimateCheckBox");
    d.form->Click("OkButton");
    d.form->Click("OkButton");
    d.form->DialogKey(true);
    EXPECT_EQ(d.form->closeRequests, 0);
    EXPECT_EQ(d.form->shownErrors,
              std::vector<std::string>(3, "The setting could not be stored "
                                          "(/home/u/.config/veltrane/veltrane.conf: No space left on device)."));

    d.settings.failure.clear();
    d.form->Click("OkButton");
    ASSERT_EQ(d.settings.stored.size(), 1u);
    EXPECT_TRUE(d.settings.stored[0].animateEveryMonitor);
    EXPECT_EQ(d.form->closeRequests, 1);
}

// The row below the design's picture and labels: the check box on the left,
// OK (Enter) and Cancel (Escape) on the right, inside the grown client area
// and clear of each other and of the labels above.
TEST(MSetupDescription, SettingRowBelowTheLinks) {
    const auto& desc = MSetupDescription();
    ASSERT_EQ(desc.components.size(), 6u);
    const auto* box = desc.Find("AnimateCheckBox");
    const auto* ok = desc.Find("OkButton");
    const auto* cancel = desc.Find("CancelButton");
    ASSERT_TRUE(box && ok && cancel);
    EXPECT_EQ(box->kind, forms::TComponentKind::CheckBox);
    EXPECT_EQ(box->caption, "Animate every monitor");
    EXPECT_EQ(ok->kind, forms::TComponentKind::Button);
    EXPECT_EQ(ok->caption, "OK");
    EXPECT_EQ(cancel->kind, forms::TComponentKind::Button);
    EXPECT_EQ(cancel->caption, "Cancel");
    EXPECT_EQ(desc.DialogKeyButton(true), ok);
    EXPECT_EQ(desc.DialogKeyButton(false), cancel);

    const auto* link = desc.Find("Label2");
    for (const auto* c : {box, ok, cancel}) {
        SCOPED_TRACE(c->name);
        EXPECT_GE(c->top, link->top + link->height) << "below the address";
        EXPECT_GE(c->left, 0);
        EXPECT_LE(c->left + c->width, desc.clientWidth);
        EXPECT_LE(c->top + c->height, desc.clientHeight);
        EXPECT_EQ(c->cursor, forms::TCursor::crDefault) << "no link";
    }
    EXPECT_LT(box->left + box->width, ok->left);
    EXPECT_LT(ok->left + ok->width, cancel->left);
    EXPECT_EQ(ok->top, cancel->top);
}

}  // namespace
