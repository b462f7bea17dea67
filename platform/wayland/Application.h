#pragma once
// The application object and the system services on Wayland, and the loop
// that drives the forms: it reads the compositor's events and fires the
// timers, sleeping in poll() on the connection, the signal pipe and the next
// deadline, never busily. It builds the saver's full-screen form only: the
// setup dialog and the preview stay with a backend that has them.
#include <memory>
#include <string>
#include <vector>

#include "platform/ErrorPolicy.h"
#include "platform/form.h"
#include "platform/posix/Timers.h"
#include "platform/wayland/Display.h"
#include "platform/wayland/Seat.h"

namespace forms::wayland {

class TWlApplication;
class TWlForm;

class TWlSystem final : public TSystem {
public:
    explicit TWlSystem(TWlApplication& app) : app_(app) {}
    // The output the saver's form shows on, in its own pixels.
    int ScreenWidth() const override;
    int ScreenHeight() const override;
    std::unique_ptr<TBitmap> CreateBitmap(int width, int height) override;
    int ShowCursor(bool show) override;
    // A saver opens nothing.
    void ShellExecute(TForm&, const std::string&, const std::string&, int) override {}

    bool PointerHidden() const { return cursorCount_ < 0; }

private:
    TWlApplication& app_;
    int cursorCount_ = 0;
};

class TWlApplication final : public TApplication, private TErrorReporter, private TWlDisplayEvents, private TWlInput {
public:
    explicit TWlApplication(TWlDisplay& display);
    ~TWlApplication() override;

    std::string Title() const override { return title_; }
    void SetTitle(const std::string& title) override { title_ = title; }
    // Only a full-screen form (CoversOtherMonitors); throws one line for the
    // user when the compositor cannot show it.
    TForm& CreateForm(std::unique_ptr<TFormClass> formClass) override;
    void Run() override;
    void Terminate() override { terminated_ = true; }
    TSystem& System() override { return system_; }

    // For the forms.
    TWlDisplay& Display() { return display_; }
    posix::TimerQueue& Timers() { return timers_; }
    TErrorPolicy& Errors() { return errors_; }
    bool IsMainForm(const TWlForm& form) const;
    TWlForm* MainForm() const { return forms_.empty() ? nullptr : forms_.front().get(); }
    void ApplyPointer();

private:
    // Handles what has come, fires due timers, or sleeps until either.
    void Step();
    TWlForm* FormOf(wl_surface* surface) const;
    // TWlDisplayEvents
    void OutputsChanged() override;
    void OutputPower(TWlOutput& output) override;
    // TWlInput
    void PointerMotion(wl_surface* surface, double x, double y) override;
    void PointerButton(wl_surface* surface, TMouseButton button, bool pressed, double x, double y) override;
    void KeyTyped(wl_surface* surface, char key, const TShiftState& shift) override;
    // TErrorReporter: a line on standard error, as on X11.
    void Tell(const std::string& message) override;

    TWlDisplay& display_;
    TWlSystem system_;
    TErrorPolicy errors_{static_cast<TErrorReporter&>(*this)};
    std::string title_;
    posix::TimerQueue timers_;
    std::vector<std::unique_ptr<TWlForm>> forms_;
    bool terminated_ = false;
};

}  // namespace forms::wayland
