// From the raw command line to exactly one mode, with fake modes and a fake
// application that record what start-up asks of them.
#include <gtest/gtest.h>

#include "main/CommandLine.h"
#include "main/StrToInt.h"
#include "main/Startup.h"

namespace {

struct Journal {
    std::vector<std::string> calls;
    std::string Joined() const {
        std::string s;
        for (const auto& c : calls) s += (s.empty() ? "" : " ") + c;
        return s;
    }
};

class FakeApplication : public forms::TApplication {
public:
    explicit FakeApplication(Journal& journal) : journal_(journal) {}
    void Initialize() override { journal_.calls.push_back("Initialize"); }
    std::string Title() const override { return title_; }
    void SetTitle(const std::string& title) override {
        title_ = title;
        journal_.calls.push_back("Title=" + title);
    }
    forms::TForm& CreateForm(std::unique_ptr<forms::TFormClass>) override { throw std::logic_error("not used"); }
    void Run() override { journal_.calls.push_back("Run"); }
    void Terminate() override {}
    forms::TSystem& System() override { throw std::logic_error("not used"); }

private:
    Journal& journal_;
    std::string title_;
};

struct FakeModes {
    Journal journal;
    TGuardResult guard = TGuardResult::Taken;
    bool hackRequested = false;
#ifdef _WIN32
    std::string programPath = "C:\\Windows\\System32\\VELTRANE.SCR";
#else
    std::string programPath = "/usr/games/VELTRANE.SCR";
#endif

    TStartupModes Modes() {
        TStartupModes r;
        r.newApplication = [this] {
            journal.calls.push_back("NewApplication");
            return std::make_unique<FakeApplication>(journal);
        };
        r.takeSaverGuard = [this] {
            journal.calls.push_back("Guard");
            return guard;
        };
        r.programPath = [this] { return programPath; };
        r.createSaverForm = [this](forms::TApplication&) { journal.calls.push_back("TMForm"); };
        r.createSetupForm = [this](forms::TApplication&) { journal.calls.push_back("TMSetup"); };
        r.previewMode = [this](forms::TApplication&, std::int32_t hostWindow) {
            journal.calls.push_back("Preview(" + std::to_string(hostWindow) + ")");
            return 0;
        };
        r.hackRequested = [this] { return hackRequested; };
        r.hackMode = [this](forms::TApplication&) {
            journal.calls.push_back("Hack");
            return 3;
        };
        return r;
    }
};

// Runs start-up on a raw command line, as the Windows entry does.
int Start(const char* commandLine, FakeModes& fake) {
    const auto items = SplitCommandLine(commandLine);
    return RunStartup(ParamStr(items, 1), ParamStr(items, 2), fake.Modes());
}

const std::string kSetup = "NewApplication Initialize Title=Veltrane Screensaver TMSetup Run";
const std::string kSaver = "NewApplication Initialize Guard Title=Veltrane TMForm Run";

TEST(Startup, TakesExactlyOneMode) {
    const struct {
        const char* commandLine;
        std::string journal;
    } cases[] = {
        {"Veltrane.scr", kSetup},
        {"Veltrane.scr /c:4660", kSetup},
        {"Veltrane.scr config 99", kSetup},
        {"Veltrane.scr /s", kSaver},
        {"Veltrane.scr -foo", kSaver},
        {"Veltrane.scr /a 1234", kSaver},
        {"Veltrane.scr \"\" /s", kSaver},
        {"Veltrane.scr /p 1234", "NewApplication Initialize Preview(1234)"},
        {"Veltrane.scr -P -1234", "NewApplication Initialize Preview(-1234)"},
        {"Veltrane.scr /p $1F4", "NewApplication Initialize Preview(500)"},
        {"Veltrane.scr /p 0x1f4", "NewApplication Initialize Preview(500)"},
        {"Veltrane.scr preview x1f4", "NewApplication Initialize Preview(500)"},
        {"Veltrane.scr /p \"  12\"", "NewApplication Initialize Preview(12)"},
        {"Veltrane.scr \"/p 7\" 8", "NewApplication Initialize Preview(8)"},
    };
    for (const auto& c : cases) {
        FakeModes fake;
        EXPECT_EQ(Start(c.commandLine, fake), 0) << c.commandLine;
        EXPECT_EQ(fake.journal.Joined(), c.journal) << c.commandLine;
    }
}

TEST(Startup, HackModeGoesBeforeWhatTheArgumentsAsk) {
    // -root alone would start the saver, no argument the setup dialog.
    for (const char* line : {"veltrane -root", "veltrane", "veltrane /s", "veltrane /p 12", "veltrane /c"}) {
        FakeModes fake;
        fake.hackRequested = true;
        EXPECT_EQ(Start(line, fake), 3) << line;
        EXPECT_EQ(fake.journal.Joined(), "NewApplication Initialize Hack") << line;
    }
    // A platform without hack mode leaves it unset.
    FakeModes fake;
    TStartupModes modes = fake.Modes();
    modes.hackRequested = nullptr;
    EXPECT_EQ(RunStartup("/S", "", modes), 0);
    EXPECT_EQ(fake.journal.Joined(), kSaver);
}

TEST(Startup, GuardHeldElsewhereEndsTheSaverAtOnce) {
    for (const char* line : {"Veltrane.scr /s", "Veltrane.scr /a 1234"}) {
        FakeModes fake;
        fake.guard = TGuardResult::AnotherSaver;
        EXPECT_EQ(Start(line, fake), 0);
        EXPECT_EQ(fake.journal.Joined(), "NewApplication Initialize Guard") << line;
    }
    // Without a guard at all the saver still runs.
    FakeModes fake;
    fake.guard = TGuardResult::Unavailable;
    EXPECT_EQ(Start("Veltrane.scr /s", fake), 0);
    EXPECT_EQ(fake.journal.Joined(), kSaver);
}

TEST(Startup, SaverTitleComesFromTheProgramFile) {
    FakeModes fake;
    fake.programPath = "veltrane.bin";
    RunStartup("/s", "", fake.Modes());
    EXPECT_EQ(fake.journal.Joined(), "NewApplication Initialize Guard Title=veltrane TMForm Run");
}

TEST(Startup, PreviewWithoutANumberRaisesTheConversionError) {
    const struct {
        const char* commandLine;
        const char* message;
    } cases[] = {
        {"Veltrane.scr /p 12ab", "'12AB' is not a valid integer value"},
        {"Veltrane.scr p", "'' is not a valid integer value"},
        {"Veltrane.scr /p \"12 \"", "'12 ' is not a valid integer value"},
        {"Veltrane.scr /p 2147483648", "'2147483648' is not a valid integer value"},
    };
    for (const auto& c : cases) {
        FakeModes fake;
        try {
            Start(c.commandLine, fake);
            ADD_FAILURE() << "no error for " << c.commandLine;
        } catch (const EConvertError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
        // The application is made first; the guard is never consulted.
        EXPECT_EQ(fake.journal.Joined(), "NewApplication Initialize") << c.commandLine;
    }
}

TEST(Startup, ErrorsOfTheModesReachTheCaller) {
    FakeModes fake;
    TStartupModes modes = fake.Modes();
    modes.createSaverForm = [](forms::TApplication&) { throw std::runtime_error("no screen"); };
    EXPECT_THROW(RunStartup("/s", "", modes), std::runtime_error);
}

}  // namespace
