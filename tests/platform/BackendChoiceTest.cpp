// Which backend serves a mode: the one VELTRANE_BACKEND names, else the
// program's own choice; a name of no backend, or a backend without the part,
// is one line for the user.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/Backend.h"

namespace {

using forms::TPart;

// A backend with the parts it is given, which answers or not.
class FakeBackend : public forms::TBackend, forms::TPreviewPart, forms::THackPart {
public:
    FakeBackend(const char* name, bool answers, bool allParts) : name_(name), answers_(answers), all_(allParts) {}
    const char* Name() const override { return name_; }
    bool Answers() override {
        ++asked;
        return answers_;
    }
    std::unique_ptr<forms::TApplication> NewApplication() override { return nullptr; }
    forms::TSettingsStore& Settings() override { throw std::logic_error("not used"); }
    forms::TPreviewPart* Preview() override { return all_ ? this : nullptr; }
    forms::THackPart* Hack() override { return all_ ? this : nullptr; }
    bool SetupDialog() const override { return all_; }
    int asked = 0;

private:
    std::unique_ptr<preview::PreviewHost> OpenHost(std::int32_t) override { return nullptr; }
    bool Requested(int, char**) override { return false; }
    int Run(forms::THackClass&, int, char**) override { return 0; }

    const char* name_;
    bool answers_, all_;
};

// The backends as a Linux program holds them: one that serves the saver
// where it answers, and x11 for everything.
TEST(BackendChoice, NamedOrChosenByTheProgram) {
    const struct {
        const char* what;
        std::string requested;
        bool saverAnswers;
        TPart part;
        const char* chosen;  // nullptr: refused with `line`
        const char* line;
    } cases[] = {
        {"unset: the saver where it answers", "", true, TPart::Saver, "saver-only", nullptr},
        {"unset: the saver falls back to the last", "", false, TPart::Saver, "x11", nullptr},
        {"unset: the setup dialog on the first that has it", "", true, TPart::SetupDialog, "x11", nullptr},
        {"unset: the preview", "", true, TPart::Preview, "x11", nullptr},
        {"unset: hack mode", "", true, TPart::Hack, "x11", nullptr},
        {"x11: the saver, though the other answers", "x11", true, TPart::Saver, "x11", nullptr},
        {"x11: the setup dialog", "x11", true, TPart::SetupDialog, "x11", nullptr},
        {"named: the saver, not asked whether it answers", "saver-only", false, TPart::Saver, "saver-only", nullptr},
        {"named without the part", "saver-only", true, TPart::SetupDialog, nullptr,
         "the saver-only backend (VELTRANE_BACKEND) has no setup dialog"},
        {"named without hack mode", "saver-only", true, TPart::Hack, nullptr,
         "the saver-only backend (VELTRANE_BACKEND) has no hack mode"},
        {"unknown", "gtk", true, TPart::Saver, nullptr,
         "VELTRANE_BACKEND=\"gtk\" names no backend; there are: saver-only, x11"},
        {"unknown by case", "X11", true, TPart::Preview, nullptr,
         "VELTRANE_BACKEND=\"X11\" names no backend; there are: saver-only, x11"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FakeBackend saverOnly("saver-only", c.saverAnswers, false), x11("x11", false, true);
        const std::vector<forms::TBackend*> backends{&saverOnly, &x11};
        try {
            forms::TBackend& chosen = forms::ChooseBackend(backends, c.requested, c.part);
            ASSERT_NE(c.chosen, nullptr) << "chose " << chosen.Name();
            EXPECT_STREQ(chosen.Name(), c.chosen);
        } catch (const std::runtime_error& e) {
            ASSERT_EQ(c.chosen, nullptr) << e.what();
            EXPECT_STREQ(e.what(), c.line);
        }
        EXPECT_EQ(x11.asked, 0) << "the last backend serves without being asked";
    }
}

}  // namespace
