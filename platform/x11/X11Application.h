#pragma once
// The application object and the system services on X11, and the event loop
// that drives the forms: it waits in poll() on the X connection, the signal
// pipe and the next timer's deadline, never busily.
#include <X11/Xlib.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ErrorPolicy.h"
#include "platform/form.h"
#include "platform/x11/DisplayPower.h"
#include "platform/posix/Timers.h"

namespace forms::x11 {

class TX11Form;
class TX11Application;

class TX11System final : public TSystem {
public:
    explicit TX11System(TX11Application& app) : app_(app) {}
    int ScreenWidth() const override;
    int ScreenHeight() const override;
    std::unique_ptr<TBitmap> CreateBitmap(int width, int height) override;
    int ShowCursor(bool show) override;
    void ShellExecute(TForm& owner, const std::string& verb, const std::string& file, int showCommand) override;

    bool PointerHidden() const { return cursorCount_ < 0; }

private:
    TX11Application& app_;
    int cursorCount_ = 0;
};

class TX11Application final : public TApplication, private TErrorReporter {
public:
    TX11Application();
    ~TX11Application() override;

    std::string Title() const override { return title_; }
    void SetTitle(const std::string& title) override;
    TForm& CreateForm(std::unique_ptr<TFormClass> formClass) override;
    void Run() override;
    void Terminate() override { terminated_ = true; }
    TSystem& System() override { return system_; }

    // For the forms.
    posix::TimerQueue& Timers() { return timers_; }
    bool IsMainForm(const TX11Form& form) const;
    // Errors a handler raises are told on standard error, and over a dialog
    // also in an error box; the loop goes on.
    TErrorPolicy& Errors() { return errors_; }
    // The form that has the keyboard focus last; focus leaving the program
    // does not change it, so a form's activation is raised once per change.
    TX11Form* ActiveForm() const { return active_; }
    void SetActiveForm(TX11Form* form) { active_ = form; }
    void ApplyPointer();
    // A form that rests while nobody can see it is shown: from now on the
    // display's power state is watched and told to every form.
    void WatchDisplayPower();

private:
    // Handles what is pending, fires due timers, then (if `wait`) sleeps in
    // poll() until the server, a signal or the next deadline wakes it.
    void Step(bool wait);
    void Dispatch(XEvent& event);
    void TellDisplayPower();
    void Tell(const std::string& message) override;
    // Shows the message in an error box over the main form and handles
    // events until it is closed; the main form takes no input meanwhile.
    void ShowErrorBox(TX11Form& owner, const std::string& message);

    TX11System system_;
    TErrorPolicy errors_{static_cast<TErrorReporter&>(*this)};
    std::string title_;
    posix::TimerQueue timers_;
    std::unique_ptr<DisplayPower> power_;
    std::vector<std::unique_ptr<TX11Form>> forms_;
    std::unique_ptr<TX11Form> errorBox_;  // while one is shown
    TX11Form* active_ = nullptr;
    bool terminated_ = false;
};

}  // namespace forms::x11
