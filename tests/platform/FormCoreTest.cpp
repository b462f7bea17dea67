// The form core that every backend and the tests' fake form share: binding,
// components by name, the close sequence and the error policy.
#include "platform/FormCore.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <new>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

using forms::TCloseAction;
using forms::TCloseOutcome;
using forms::TEvent;
using forms::TEventArgs;

// Tells by recording; while "open" (inside Tell) it runs what the box's own
// loop would handle meanwhile.
struct Reporter : forms::TErrorReporter {
    // The messages in the order their boxes opened: each is recorded before whileOpen runs.
    std::vector<std::string> told;
    std::function<void()> whileOpen;
    void Tell(const std::string& message) override {
        told.push_back(message);
        // The hook is cleared before it is called, so it runs for one report only, and a Tell from
        // inside it could not start it again.
        if (auto run = std::exchange(whileOpen, nullptr)) run();
    }
};

// Names three handlers. Bind wants each of them in the table, so tests that care about just one
// still supply the other two.
forms::TFormDesc Desc() {
    forms::TFormDesc d;
    d.name = "Form1";
    d.events = {{TEvent::OnClose, "FormClose"}, {TEvent::OnKeyPress, "FormKeyPress"}};
    forms::TComponentDesc timer;
    timer.kind = forms::TComponentKind::Timer;
    timer.name = "Timer1";
    timer.events = {{TEvent::OnTimer, "Timer1Timer"}};
    d.components = {timer};
    return d;
}

// The order of the members matters: the policy is built on the reporter and the core on the
// policy, so each must exist before the next and outlive it.
struct Core : ::testing::Test {
    Reporter reporter;
    forms::TErrorPolicy errors{reporter};
    forms::TFormCore core{"Form1", errors};
    // What the next tick's handler does: nothing, or throw this message.
    std::string tickError;
    std::function<void(TEventArgs&)> onClose;

    // The handlers read tickError and onClose when they are called, not when they are bound, so a
    // test can change either after Bind.
    void Bind() {
        forms::THandlerTable table;
        table["Timer1Timer"] = [this](TEventArgs&) {
            if (!tickError.empty()) throw std::runtime_error(tickError);
        };
        table["FormClose"] = [this](TEventArgs& a) {
            if (onClose) onClose(a);
        };
        // Throws an int on purpose: it has no message to report, so the core has to supply one.
        table["FormKeyPress"] = [](TEventArgs&) { throw 42; };
        core.Bind(Desc(), table);
    }
    // Returns what Fire returns: true when the handler succeeded, false when it threw, whether or
    // not the failure was told.
    bool Tick(const std::string& error) {
        tickError = error;
        TEventArgs args;
        return core.Fire("Timer1", TEvent::OnTimer, args);
    }
};

// ------------------------------------------------------------ error policy

struct PolicyCase {
    const char* name;
    std::vector<std::string> ticks;  // "" succeeds, anything else fails with that message
    std::vector<std::string> told;
};

// Drives the policy directly, with one record standing for one handler. After a failure is told,
// further ones stay silent until a success, even with new messages; after the success, the same
// message again still stays silent. In a, a, success, b, c, success, a: the first a is told, b is
// told, c is not because no success came before it, and the last a is told because b came between.
TEST_F(Core, AHandlersFailureIsToldUnlessItRepeats) {
    const PolicyCase cases[] = {
        {"every call fails, each with its own message", {"tick 1 failed", "tick 2 failed", "tick 3 failed"},
         {"tick 1 failed"}},
        {"every other call fails with the same message", {"odd", "", "odd", "", "odd"}, {"odd"}},
        {"a success lets a new message be told", {"a", "a", "", "b", "c", "", "a"}, {"a", "b", "a"}},
        {"successes only", {"", "", ""}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new reporter, policy and record for each case, so no case inherits what another has
        // told.
        Reporter r;
        forms::TErrorPolicy policy(r);
        forms::THandlerRecord handler;
        for (const auto& t : c.ticks)
            t.empty() ? policy.Succeeded(handler) : policy.Failed(handler, t);
        EXPECT_EQ(r.told, c.told);
    }
}

// A click is the user's own request: each one that fails is told, the same
// message again included, while the ticks of a timer beside it are not.
TEST_F(Core, EveryFailedClickIsTold) {
    forms::TFormDesc desc = Desc();
    forms::TComponentDesc button;
    button.kind = forms::TComponentKind::Button;
    button.name = "Button1";
    button.events = {{TEvent::OnClick, "Button1Click"}};
    desc.components.push_back(button);
    // Timer and button share this function but are bound under different names, so their failures
    // are counted apart.
    const auto fail = [this](TEventArgs&) {
        if (!tickError.empty()) throw std::runtime_error(tickError);
    };
    // Fills the names that Desc binds and this test does not use; Bind would throw without them.
    const auto none = [](TEventArgs&) {};
    core.Bind(desc, {{"Timer1Timer", fail}, {"Button1Click", fail}, {"FormClose", none}, {"FormKeyPress", none}});
    const auto click = [this](const std::string& error) {
        tickError = error;
        TEventArgs args;
        return core.Fire("Button1", TEvent::OnClick, args);
    };
    EXPECT_FALSE(click("not stored"));
    EXPECT_FALSE(Tick("broken"));
    EXPECT_FALSE(click("not stored"));
    EXPECT_FALSE(Tick("broken"));
    EXPECT_FALSE(click("not stored"));
    // Five failures, four reports: the second "broken" is the timer repeating itself.
    EXPECT_EQ(reporter.told, (std::vector<std::string>{"not stored", "broken", "not stored", "not stored"}));
}

// Failures 2 to 5 happen while the first report is open and are dropped, though Fire still returns
// false for them. Failure 6 is told although no success came between, unlike an ordinary run of
// failures, so the user learns that the trouble goes on. Failure 7 is silent again.
TEST_F(Core, FailuresWhileAReportIsOpenAreDroppedAndTheNextOneIsToldAfterIt) {
    Bind();
    // Runs inside Tell, and so inside the first Tick: these ticks are nested in a Fire that has
    // not returned yet.
    reporter.whileOpen = [this] {
        EXPECT_TRUE(errors.Showing());
        for (int i = 2; i <= 5; ++i) EXPECT_FALSE(Tick("tick " + std::to_string(i) + " failed"));
        // A report that comes from no handler is dropped as well while one is open.
        errors.Report("outside any handler");
    };
    EXPECT_FALSE(Tick("tick 1 failed"));
    EXPECT_FALSE(errors.Showing());
    EXPECT_FALSE(Tick("tick 6 failed"));
    EXPECT_FALSE(Tick("tick 7 failed"));
    EXPECT_EQ(reporter.told, (std::vector<std::string>{"tick 1 failed", "tick 6 failed"}));
}

// The failed key press between the two ticks neither silences the timer nor resets it: the second
// "broken" is still a repeat and is not told.
TEST_F(Core, EachHandlerHasItsOwnRecord) {
    Bind();
    EXPECT_FALSE(Tick("broken"));
    TEventArgs args;
    EXPECT_FALSE(core.Fire(TEvent::OnKeyPress, args));  // throws something that is no exception
    EXPECT_FALSE(Tick("broken"));
    EXPECT_EQ(reporter.told, (std::vector<std::string>{"broken", "unknown error in a handler of Form1"}));
}

// The policy swallows what Tell throws and must also clear its showing state. If that stayed set,
// later failures would be dropped as if a box were still open.
TEST_F(Core, AReporterThatFailsLosesTheReportOnly) {
    struct Throwing : forms::TErrorReporter {
        void Tell(const std::string&) override { throw std::runtime_error("no box"); }
    } throwing;
    forms::TErrorPolicy policy(throwing);
    EXPECT_NO_THROW(policy.Report("first"));
    EXPECT_FALSE(policy.Showing());
}

#ifndef _WIN32
// Memory a handler cannot have ends the program: the message is told (what
// could not be had, or "not enough memory" when nothing says), then exit code 1.
TEST(CoreDeathTest, AHandlerThatRunsOutOfMemoryEndsTheProgram) {
    // The handler runs in the death test's child process, where a recorded list would be lost.
    // EXPECT_EXIT matches standard error, and the "told: " prefix shows that the message went
    // through the reporter.
    struct ToStandardError : forms::TErrorReporter {
        void Tell(const std::string& message) override { std::fprintf(stderr, "told: %s\n", message.c_str()); }
    };
    const struct {
        std::function<void()> fail;
        const char* told;
    } cases[] = {
        {[] { throw forms::EOutOfMemory("not enough memory for a 8x8 picture"); },
         "told: not enough memory for a 8x8 picture"},
        {[] { throw std::bad_alloc(); }, "told: not enough memory"},
    };
    // The child reaches exit(0) only if Fire returns, and the wrong exit code then fails the test.
    for (const auto& c : cases)
        EXPECT_EXIT(
            {
                ToStandardError reporter;
                forms::TErrorPolicy errors(reporter);
                forms::TFormCore core("Form1", errors);
                forms::THandlerTable table;
                table["Timer1Timer"] = [&](TEventArgs&) { c.fail(); };
                table["FormClose"] = table["FormKeyPress"] = [](TEventArgs&) {};
                core.Bind(Desc(), table);
                TEventArgs args;
                core.Fire("Timer1", TEvent::OnTimer, args);
                std::exit(0);
            },
            ::testing::ExitedWithCode(1), c.told);
}
#endif

// ----------------------------------------------------------------- binding

TEST_F(Core, FireCallsTheBoundHandlerWithItsSender) {
    std::string sender;
    forms::THandlerTable table{{"FormClose", [&](TEventArgs& a) { sender = a.sender; }},
                               {"FormKeyPress", [](TEventArgs&) {}},
                               {"Timer1Timer", [](TEventArgs&) {}}};
    core.Bind(Desc(), table);
    TEventArgs args;
    EXPECT_TRUE(core.Fire(TEvent::OnClose, args));
    // An event of the form itself carries the form's name as its sender.
    EXPECT_EQ(sender, "Form1");
    EXPECT_TRUE(core.Bound("Timer1", TEvent::OnTimer));
    EXPECT_FALSE(core.Bound("Timer1", TEvent::OnClick));
    EXPECT_TRUE(core.Fire("Timer1", TEvent::OnClick, args));  // nothing bound: nothing to fail
    EXPECT_TRUE(reporter.told.empty());
}

// Both a missing name and an empty function are refused in Bind, so the mistake shows when the
// form is set up and not when the event first fires.
TEST_F(Core, AHandlerNameTheFormLacksIsAProgrammingError) {
    forms::THandlerTable missing{{"FormClose", [](TEventArgs&) {}}, {"FormKeyPress", [](TEventArgs&) {}}};
    EXPECT_THROW(core.Bind(Desc(), missing), std::logic_error);
    forms::THandlerTable empty{{"FormClose", [](TEventArgs&) {}},
                               {"FormKeyPress", [](TEventArgs&) {}},
                               {"Timer1Timer", nullptr}};
    EXPECT_THROW(core.Bind(Desc(), empty), std::logic_error);
}

// ------------------------------------------------------- components by name

struct NullTimer : forms::TTimer {
    // Fixed answers: the test needs only an object whose address it can recognise.
    bool Enabled() const override { return true; }
    void SetEnabled(bool) override {}
    int Interval() const override { return 20; }
};

TEST_F(Core, ComponentsAreFoundByNameAndKind) {
    NullTimer timer;
    core.Add("Timer1", timer);
    // The same object comes back, not a copy, so a component must live as long as the core is
    // asked for it.
    EXPECT_EQ(&core.Timer("Timer1"), &timer);
    EXPECT_THROW(core.Timer("Timer2"), std::out_of_range);
    EXPECT_THROW(core.Label("Timer1"), std::out_of_range);  // a timer is no label
    EXPECT_THROW(core.Image("Timer1"), std::out_of_range);
    try {
        core.Label("Label1");
    } catch (const std::out_of_range& e) {
        // The message names the kind asked for, the component and the form.
        EXPECT_STREQ(e.what(), "no label Label1 on Form1");
    }
}

// ----------------------------------------------------------- close sequence

struct CloseCase {
    const char* name;
    bool bound;
    // The handler throws before it sets an action.
    bool fails;
    TCloseAction action;  // what OnClose sets
    // The outcome for the program's main form, and for any other form.
    TCloseOutcome main, other;
};

// Hiding or freeing ends the program for the main form but only hides another one; caNone and
// caMinimize act alike on both. Without a handler the default caHide applies. A handler that fails
// keeps the form open, although the action still reads caHide at that point.
TEST_F(Core, TheCloseSequence) {
    const CloseCase cases[] = {
        {"no handler", false, false, TCloseAction::caHide, TCloseOutcome::EndProgram, TCloseOutcome::Hide},
        {"caHide", true, false, TCloseAction::caHide, TCloseOutcome::EndProgram, TCloseOutcome::Hide},
        {"caFree", true, false, TCloseAction::caFree, TCloseOutcome::EndProgram, TCloseOutcome::Hide},
        {"caNone", true, false, TCloseAction::caNone, TCloseOutcome::Keep, TCloseOutcome::Keep},
        {"caMinimize", true, false, TCloseAction::caMinimize, TCloseOutcome::Minimize, TCloseOutcome::Minimize},
        {"OnClose fails", true, true, TCloseAction::caHide, TCloseOutcome::Keep, TCloseOutcome::Keep},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const bool mainForm : {true, false}) {
            Reporter r;
            forms::TErrorPolicy policy(r);
            forms::TFormCore form("Form1", policy);
            // Starts as something other than caHide, so the check below also proves that the
            // handler ran.
            TCloseAction seen = TCloseAction::caNone;
            forms::TFormDesc desc = Desc();
            // Clears the form's key press event too. The table still holds handlers for both, and
            // Bind accepts entries that nothing refers to.
            if (!c.bound) desc.events.clear();
            form.Bind(desc, {{"FormClose",
                              [&](TEventArgs& a) {
                                  // Recorded before the throw, so the failing case checks the
                                  // starting action too.
                                  seen = a.action;
                                  if (c.fails) throw std::runtime_error("cannot close");
                                  a.action = c.action;
                              }},
                             {"FormKeyPress", [](TEventArgs&) {}},
                             {"Timer1Timer", [](TEventArgs&) {}}});
            EXPECT_EQ(form.Close(mainForm), mainForm ? c.main : c.other) << (mainForm ? "main form" : "other form");
            if (c.bound) {
                EXPECT_EQ(seen, TCloseAction::caHide) << "OnClose starts from caHide";
            }
            // A failing OnClose is told once, like any other handler's failure.
            EXPECT_EQ(r.told.size(), c.fails ? 1u : 0u);
        }
    }
}

}  // namespace
