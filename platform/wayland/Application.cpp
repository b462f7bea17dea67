/*
 * Runs the saver's single form from one loop. The application registers itself with the display
 * for output and input events, CreateForm checks the compositor and builds the form, and Run shows
 * it and steps until terminated_ is set. A step handles queued events first, then due timers, and
 * sleeps only when neither had work. Input comes in by surface and goes to the form that owns it.
 */
#include "platform/wayland/Application.h"

#include <cstdio>
#include <stdexcept>

#include "platform/Monitors.h"
#include "platform/posix/Signals.h"
#include "platform/wayland/Buffer.h"
#include "platform/wayland/Form.h"

namespace forms::wayland {

// ------------------------------------------------------------- TWlSystem

int TWlSystem::ScreenWidth() const {
    // Once a form exists its size counts; before that the first output's current mode stands in,
    // or 0 without outputs.
    if (const TWlForm* form = app_.MainForm()) return form->Width();
    const auto& outputs = app_.Display().Outputs();
    return outputs.empty() ? 0 : outputs.front()->modeWidth;
}

int TWlSystem::ScreenHeight() const {
    if (const TWlForm* form = app_.MainForm()) return form->Height();
    const auto& outputs = app_.Display().Outputs();
    return outputs.empty() ? 0 : outputs.front()->modeHeight;
}

std::unique_ptr<TBitmap> TWlSystem::CreateBitmap(int width, int height) {
    return std::make_unique<TWlBitmap>(width, height);
}

// A display count as a window system keeps it: the pointer is shown while
// the count is zero or more.
int TWlSystem::ShowCursor(bool show) {
    // From 0, one hide gives -1 and hides the pointer; a second gives -2, and it then takes two
    // shows to bring it back.
    cursorCount_ += show ? 1 : -1;
    app_.ApplyPointer();
    return cursorCount_;
}

// ------------------------------------------------------- TWlApplication

TWlApplication::TWlApplication(TWlDisplay& display) : display_(display), system_(*this) {
    display_.SetEvents(this);
    display_.SetInput(this);
}

TWlApplication::~TWlApplication() {
    // Forms go while the display still reports here; only then are the hooks cleared, so that the
    // display, which lives on, does not call a destroyed object.
    forms_.clear();
    display_.SetEvents(nullptr);
    display_.SetInput(nullptr);
    display_.Flush();
}

TForm& TWlApplication::CreateForm(std::unique_ptr<TFormClass> formClass) {
    if (!forms_.empty() || !CoversOtherMonitors(formClass->Description()))
        throw std::logic_error("the Wayland backend shows one form, a full-screen one");
    display_.RequireSaverGlobals();
    // In the list before Create runs, so that MainForm and FormOf already find it there. If Create
    // throws, it is taken out again and another CreateForm can be tried.
    forms_.push_back(std::make_unique<TWlForm>(*this, std::move(formClass)));
    try {
        forms_.back()->Create();
    } catch (...) {
        forms_.pop_back();
        throw;
    }
    return *forms_.back();
}

bool TWlApplication::IsMainForm(const TWlForm& form) const { return !forms_.empty() && forms_.front().get() == &form; }

void TWlApplication::ApplyPointer() {
    for (const auto& seat : display_.Seats()) seat->HidePointer(system_.PointerHidden());
}

void TWlApplication::Run() {
    if (forms_.empty()) return;
    forms_.front()->Show();
    ApplyPointer();
    while (!terminated_) Step();
    // Events read before the loop was asked to end are still handled.
    display_.DispatchPending();
    // Sends the requests those last handlers queued before Run returns.
    display_.Flush();
}

void TWlApplication::Step() {
    display_.DispatchPending();
    // A handler just dispatched may have called Terminate; going on could sleep with nothing left
    // to wake the loop.
    if (terminated_) return;
    // Input goes first; a timer ticks when nothing else is waiting.
    if (timers_.FireDue(posix::Clock::now()) > 0) return;

    // Nothing to do: sleep until the compositor sends something or a timer is due.
    wl_display* d = display_.Display();
    while (wl_display_prepare_read(d) != 0) display_.DispatchPending();
    // The prepared read is now pending: each way out from here must either read the events or
    // cancel it. Flushing before the sleep matters too, since the compositor cannot answer
    // requests it has not received.
    if (!display_.Flush()) {
        // The socket is full: what is queued goes once the compositor has read.
        wl_display_cancel_read(d);
        posix::WaitForInput({}, posix::Clock::now() + std::chrono::milliseconds(1));
        return;
    }
    const posix::TWakeUp woke = posix::WaitForInput({wl_display_get_fd(d)}, timers_.NextDue());
    // Bit 0 stands for the connection, the one descriptor passed in. Reading only queues the
    // events; the next step dispatches them.
    if (woke.readable & 1u) {
        if (wl_display_read_events(d) < 0) display_.Lost();
    } else {
        wl_display_cancel_read(d);
    }
}

TWlForm* TWlApplication::FormOf(wl_surface* surface) const {
    for (const auto& form : forms_)
        if (form->Owns(surface)) return form.get();
    // Events for a surface that no form owns are dropped by the callers.
    return nullptr;
}

void TWlApplication::OutputsChanged() {
    for (const auto& form : forms_) form->FollowOutputs();
}

void TWlApplication::OutputPower(TWlOutput& output) {
    for (const auto& form : forms_) form->OutputPower(output);
}

void TWlApplication::PointerMotion(wl_surface* surface, double x, double y) {
    if (TWlForm* form = FormOf(surface)) form->Motion(surface, x, y);
}

void TWlApplication::PointerButton(wl_surface* surface, TMouseButton button, bool pressed, double x, double y) {
    if (TWlForm* form = FormOf(surface)) form->Button(surface, button, pressed, x, y);
}

void TWlApplication::KeyTyped(wl_surface* surface, char key, const TShiftState& shift) {
    if (TWlForm* form = FormOf(surface)) form->Key(key, shift);
}

void TWlApplication::Tell(const std::string& message) {
    std::fprintf(stderr, "veltrane: %s\n", message.c_str());
    std::fflush(stderr);
}

}  // namespace forms::wayland
