// From the raw command line to exactly one mode, with fake modes and a fake
// application that record what start-up asks of them.
#include <gtest/gtest.h>

#include "main/CommandLine.h"
#include "main/StrToInt.h"
#include "main/Startup.h"
#include "platform/Hack.h"
#include "tests/fakes/FakeSettings.h"

namespace {

// Drives RunStartup from a raw command line with the application, backend, guard and forms all
// faked. Each fake appends a word to one shared Journal, so comparing the joined text checks which
// steps ran and also their order. FakeModes owns the journal and the backend, and Modes() hands
// out callbacks that point back into it. It must therefore outlive the modes made from it, and a
// test sets its switches before calling Start.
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
    std::string Title() const override { return title_; }
    void SetTitle(const std::string& title) override {
        title_ = title;
        journal_.calls.push_back("Title=" + title);
    }
    // Start-up gets its forms through the callbacks in TStartupModes, so a call to this or to
    // System is an error and throws.
    forms::TForm& CreateForm(std::unique_ptr<forms::TFormClass>) override { throw std::logic_error("not used"); }
    void Run() override { journal_.calls.push_back("Run"); }
    void Terminate() override {}
    forms::TSystem& System() override { throw std::logic_error("not used"); }

private:
    Journal& journal_;
    std::string title_;
};

// A backend with every part unless told otherwise; its preview host names no
// window, so the preview ends at once.
class FakeBackend : public forms::TBackend, forms::TPreviewPart, forms::THackPart {
public:
    explicit FakeBackend(Journal& journal, std::string name = "fake") : journal_(journal), name_(std::move(name)) {}
    const char* Name() const override { return name_.c_str(); }
    // A recognisable name, which the guard test expects to find in guardDisplay.
    std::string DisplayName() const override { return ":7"; }
    std::unique_ptr<forms::TApplication> NewApplication() override {
        journal_.calls.push_back("NewApplication");
        return std::make_unique<FakeApplication>(journal_);
    }
    forms::TSettingsStore& Settings() override { return settings; }
    // The backend is its own preview part and its own hack part. A null pointer is how a backend
    // says that it lacks one.
    forms::TPreviewPart* Preview() override { return hasPreview ? this : nullptr; }
    forms::THackPart* Hack() override { return hasHack ? this : nullptr; }
    bool SetupDialog() const override { return hasSetup; }

    // The window number goes into the journal before the null return, so a test sees which number
    // start-up parsed even though the preview ends at once.
    std::unique_ptr<preview::PreviewHost> OpenHost(std::int32_t hostWindow) override {
        journal_.calls.push_back("Preview(" + std::to_string(hostWindow) + ")");
        return nullptr;
    }
    bool Requested(int, char**) override { return hackRequested; }
    // 3 differs from the 0 of the other modes, so a result of 3 from RunStartup proves that the
    // hack's exit code was passed on.
    int Run(forms::THackClass&, int, char**) override { return 3; }

    fakes::FakeSettingsStore settings;
    bool hasPreview = true, hasHack = true, hasSetup = true, hackRequested = false;

private:
    Journal& journal_;
    std::string name_;
};

// Only fills the parameter of Run, which the fake backend ignores, so none of these methods is
// called.
struct NoHack : forms::THackClass {
    void Init(int, int) override {}
    int Draw(forms::TBitmap&) override { return 20; }
    void Reshape(int, int) override {}
    void Free() override {}
};

struct FakeModes {
    // Must be declared before backend, which is given a reference to it when the members are
    // initialised in order.
    Journal journal;
    NoHack hack;
    FakeBackend backend{journal};
    TGuardResult guard = TGuardResult::Taken;
    std::string guardDisplay;  // the display the guard was taken for
#ifdef _WIN32
    // The upper-case name makes the title rule visible: VELTRANE.SCR without folder and extension
    // becomes Veltrane, with the first letter kept and the rest in lower case.
    std::string programPath = "C:\\Windows\\System32\\VELTRANE.SCR";
#else
    std::string programPath = "/usr/games/VELTRANE.SCR";
#endif

    // The callbacks capture this and read the fields when they are called, so guard or programPath
    // may still be changed after this returns. The list of backends is filled here and can be
    // extended in the returned value.
    TStartupModes Modes() {
        TStartupModes r;
        r.backends = {&backend};
        r.takeSaverGuard = [this](const std::string& display) {
            journal.calls.push_back("Guard");
            guardDisplay = display;
            return guard;
        };
        r.programPath = [this] { return programPath; };
        r.createSaverForm = [this](forms::TApplication&, const forms::TSaverSettings& settings) {
            // The form itself is not made. The journal word carries the one setting the tests
            // vary, which shows that the loaded value got this far.
            journal.calls.push_back(settings.animateEveryMonitor ? "TMForm(every monitor)" : "TMForm");
        };
        r.createSetupForm = [this](forms::TApplication&, const forms::TSaverSettings& settings,
                                   forms::TSettingsStore& store) {
            journal.calls.push_back(settings.animateEveryMonitor ? "TMSetup(every monitor)" : "TMSetup");
            // Adds a word no test expects, so a dialog given some other store than the backend's
            // fails the journal comparison.
            if (&store != &backend.settings) journal.calls.push_back("another store");
        };
        r.hackMode = [this](forms::THackPart& part) {
            journal.calls.push_back("Hack");
            return part.Run(hack, 0, nullptr);
        };
        return r;
    }
};

// Runs start-up on a raw command line, as the Windows entry does.
int Start(const char* commandLine, FakeModes& fake) {
    // Item 0 is the program, so items 1 and 2 are the first two arguments.
    const auto items = SplitCommandLine(commandLine);
    return RunStartup(ParamStr(items, 1), ParamStr(items, 2), fake.Modes());
}

// Setup takes no guard, so the dialog can open while a saver is running.
const std::string kSetup = "NewApplication Title=Veltrane Screensaver TMSetup Run";
// The guard comes before the title and the form, so a saver that is refused has made nothing but
// the application.
const std::string kSaver = "NewApplication Guard Title=Veltrane TMForm Run";

// The first argument alone picks the mode, so an empty one opens setup even with /s behind it. The
// preview's number comes from the second: $1F4 is 1 * 256 + 15 * 16 + 4 = 500, and in the case
// where "/p 7" is a single quoted argument the number is 8, not 7.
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
        {"Veltrane.scr /p 1234", "NewApplication Preview(1234)"},
        {"Veltrane.scr -P -1234", "NewApplication Preview(-1234)"},
        {"Veltrane.scr /p $1F4", "NewApplication Preview(500)"},
        {"Veltrane.scr /p 0x1f4", "NewApplication Preview(500)"},
        {"Veltrane.scr preview x1f4", "NewApplication Preview(500)"},
        {"Veltrane.scr /p \"  12\"", "NewApplication Preview(12)"},
        {"Veltrane.scr \"/p 7\" 8", "NewApplication Preview(8)"},
    };
    for (const auto& c : cases) {
        // A new set of fakes for each case, so that the journal starts empty.
        FakeModes fake;
        EXPECT_EQ(Start(c.commandLine, fake), 0) << c.commandLine;
        EXPECT_EQ(fake.journal.Joined(), c.journal) << c.commandLine;
    }
}

TEST(Startup, HackModeGoesBeforeWhatTheArgumentsAsk) {
    // -root alone would start the saver, no argument the setup dialog.
    for (const char* line : {"veltrane -root", "veltrane", "veltrane /s", "veltrane /p 12", "veltrane /c"}) {
        // The backend is asked about hack mode before the arguments are looked at, so even /p 12
        // and /c lead to the hack, and no application is made.
        FakeModes fake;
        fake.backend.hackRequested = true;
        EXPECT_EQ(Start(line, fake), 3) << line;
        EXPECT_EQ(fake.journal.Joined(), "Hack") << line;
    }
    // A platform without hack mode never asks for it.
    FakeModes fake;
    // Hack() now returns null, so the request flag is never read and /S runs the saver as usual.
    fake.backend.hasHack = false;
    fake.backend.hackRequested = true;
    EXPECT_EQ(Start("veltrane /S", fake), 0);
    EXPECT_EQ(fake.journal.Joined(), kSaver);
}

TEST(Startup, GuardHeldElsewhereEndsTheSaverAtOnce) {
    for (const char* line : {"Veltrane.scr /s", "Veltrane.scr /a 1234"}) {
        FakeModes fake;
        // The journal has to stop at Guard, with no title, form or Run after it, and the result is
        // still 0.
        fake.guard = TGuardResult::AnotherSaver;
        EXPECT_EQ(Start(line, fake), 0);
        EXPECT_EQ(fake.journal.Joined(), "NewApplication Guard") << line;
        EXPECT_EQ(fake.guardDisplay, ":7") << "one saver a display: the backend's";
    }
    // Without a guard at all the saver still runs.
    FakeModes fake;
    // Only AnotherSaver ends the program. Unavailable means that no lock could be had, and the
    // saver then runs as if it had one.
    fake.guard = TGuardResult::Unavailable;
    EXPECT_EQ(Start("Veltrane.scr /s", fake), 0);
    EXPECT_EQ(fake.journal.Joined(), kSaver);
}

TEST(Startup, SaverTitleComesFromTheProgramFile) {
    FakeModes fake;
    // A lower-case first letter stays as it is, and an extension other than SCR is dropped too.
    fake.programPath = "veltrane.bin";
    RunStartup("/s", "", fake.Modes());
    EXPECT_EQ(fake.journal.Joined(), "NewApplication Guard Title=veltrane TMForm Run");
}

TEST(Startup, PreviewWithoutANumberRaisesTheConversionError) {
    // The arguments are upper-cased before the conversion, so 12ab is reported as '12AB'. A
    // missing second argument counts as empty text, and 2147483648 is one more than a 32-bit
    // integer can hold.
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
        EXPECT_EQ(fake.journal.Joined(), "NewApplication") << c.commandLine;
    }
}

TEST(Startup, ErrorsOfTheModesReachTheCaller) {
    FakeModes fake;
    TStartupModes modes = fake.Modes();
    // Replaces one callback in this set of modes and leaves the rest of the fakes working.
    modes.createSaverForm = [](forms::TApplication&, const forms::TSaverSettings&) {
        throw std::runtime_error("no screen");
    };
    EXPECT_THROW(RunStartup("/s", "", modes), std::runtime_error);
}

// The user's settings are read once, after the guard, and handed to the form
// as a value; the setup dialog also gets the store that OK writes to.
TEST(Startup, TheFormsGetTheSettingsReadOnceAtStart) {
    const struct {
        const char* commandLine;
        std::string journal;
        // How often the store was read. The preview expects 0 because it does not use these
        // settings.
        int loads;
    } cases[] = {
        {"Veltrane.scr /s", "NewApplication Guard Title=Veltrane TMForm(every monitor) Run", 1},
        {"Veltrane.scr /c", "NewApplication Title=Veltrane Screensaver TMSetup(every monitor) Run", 1},
        {"Veltrane.scr /p 12", "NewApplication Preview(12)", 0},
    };
    for (const auto& c : cases) {
        FakeModes fake;
        // Set away from the expected default, so that the longer form names in the journal can
        // only come from the loaded settings.
        fake.backend.settings.current.animateEveryMonitor = true;
        EXPECT_EQ(Start(c.commandLine, fake), 0) << c.commandLine;
        EXPECT_EQ(fake.journal.Joined(), c.journal) << c.commandLine;
        EXPECT_EQ(fake.backend.settings.loads, c.loads) << c.commandLine;
    }
    FakeModes fake;
    // The guard is refused before the settings are read, which is the order this count of 0
    // depends on.
    fake.guard = TGuardResult::AnotherSaver;
    Start("Veltrane.scr /s", fake);
    EXPECT_EQ(fake.backend.settings.loads, 0) << "a second saver reads nothing";
}

// A mode whose backend lacks the part it needs makes nothing and ends with
// one line for the user, whether the backend was named or the only one.
TEST(Startup, ABackendWithoutThePartEndsWithOneLine) {
    const struct {
        const char* commandLine;
        bool named;
        const char* line;
    } cases[] = {
        {"veltrane /p 12", false, "no backend here has a preview (there are: fake)"},
        {"veltrane /p 12", true, "the fake backend (VELTRANE_BACKEND) has no preview"},
        {"veltrane /c", true, "the fake backend (VELTRANE_BACKEND) has no setup dialog"},
        {"veltrane -root", true, "the fake backend (VELTRANE_BACKEND) has no hack mode"},
    };
    for (const auto& c : cases) {
        FakeModes fake;
        // Both parts are switched off in every case, so one set-up serves the preview and the
        // dialog lines.
        fake.backend.hasPreview = fake.backend.hasSetup = false;
        // Another backend's hack part sees the daemon's window; the named one has none.
        FakeBackend daemons(fake.journal, "daemons");
        // This backend would accept hack mode if it were asked. The error expected for -root shows
        // that a backend named by the user is not passed over in favour of another.
        daemons.hackRequested = true;
        TStartupModes modes = fake.Modes();
        if (std::string(c.commandLine).find("-root") != std::string::npos) {
            fake.backend.hasHack = false;
            modes.backends.push_back(&daemons);
        }
        // With a name the message speaks of that backend and the variable that chose it; without
        // one it lists the backends there are.
        if (c.named) modes.requestedBackend = "fake";
        const auto items = SplitCommandLine(c.commandLine);
        try {
            RunStartup(ParamStr(items, 1), ParamStr(items, 2), modes);
            ADD_FAILURE() << "no error for " << c.commandLine;
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), c.line);
        }
        // An empty journal shows that the missing part is noticed before even the application is
        // made.
        EXPECT_EQ(fake.journal.Joined(), "") << c.commandLine;
    }
}

}  // namespace
