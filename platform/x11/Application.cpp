#include "platform/x11/X11Application.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>

#include "platform/ErrorBox.h"
#include "platform/posix/Signals.h"
#include "platform/x11/Bitmap.h"
#include "platform/x11/Connection.h"
#include "platform/x11/Fonts.h"
#include "platform/x11/Form.h"
#include "platform/x11/MonitorList.h"

namespace forms::x11 {

// ------------------------------------------------------------ TX11System

int TX11System::ScreenWidth() const {
    const Connection& c = Connection::Get();
    return PrimaryMonitor(c.display(), c.screen()).Width();
}

int TX11System::ScreenHeight() const {
    const Connection& c = Connection::Get();
    return PrimaryMonitor(c.display(), c.screen()).Height();
}

std::unique_ptr<TBitmap> TX11System::CreateBitmap(int width, int height) {
    return std::make_unique<TX11Bitmap>(width, height);
}

// A display count as a window system keeps it: the pointer is shown while
// the count is zero or more.
int TX11System::ShowCursor(bool show) {
    cursorCount_ += show ? 1 : -1;
    app_.ApplyPointer();
    return cursorCount_;
}

// The address goes to the desktop's opener as one argument of its own, with
// no shell in between; what the opener then does is not examined. The window
// state has no meaning for it. An opener that cannot be started at all (no
// xdg-utils) would leave a click without any answer: one line says so.
void TX11System::ShellExecute(TForm&, const std::string& verb, const std::string& file, int) {
    if (verb != "open" || file.empty()) return;
    if (posix::SpawnDetached({"xdg-open", file.c_str()})) return;
    std::fprintf(stderr, "veltrane: cannot open %s: xdg-open (of xdg-utils) cannot be started: %s\n", file.c_str(),
                 std::strerror(errno));
    std::fflush(stderr);
}

// ------------------------------------------------------- TX11Application

TX11Application::TX11Application() : system_(*this) {}

TX11Application::~TX11Application() {
    forms_.clear();
    posix::ReapChildren();
}

void TX11Application::SetTitle(const std::string& title) {
    title_ = title;
    for (auto& form : forms_) form->SetIconTitle(title_);
}

TForm& TX11Application::CreateForm(std::unique_ptr<TFormClass> formClass) {
    forms_.push_back(std::make_unique<TX11Form>(*this, std::move(formClass)));
    TX11Form& form = *forms_.back();
    try {
        form.Create();
    } catch (...) {
        forms_.pop_back();
        throw;
    }
    form.SetIconTitle(title_);
    form.SetPointerHidden(system_.PointerHidden());
    return form;
}

bool TX11Application::IsMainForm(const TX11Form& form) const {
    return !forms_.empty() && forms_.front().get() == &form;
}

void TX11Application::ApplyPointer() {
    for (auto& form : forms_) form->SetPointerHidden(system_.PointerHidden());
}

void TX11Application::WatchDisplayPower() {
    if (power_) return;
    power_ = std::make_unique<DisplayPower>(Connection::Get().display());
    TellDisplayPower();
}

void TX11Application::TellDisplayPower() {
    for (auto& form : forms_) form->Report(TRestReason::DisplayOff, power_->Off());
}

void TX11Application::Tell(const std::string& message) {
    std::fprintf(stderr, "veltrane: %s\n", message.c_str());
    std::fflush(stderr);
    // Over a dialog the user sees it in a box, as a window system with an
    // error box of its own shows it; a full-screen form (the saver) keeps to
    // the line, for input would end it and its pointer is hidden.
    if (forms_.empty() || errorBox_ || terminated_ || forms_.front()->FullScreen()) return;
    ShowErrorBox(*forms_.front(), message);
}

namespace {

// Text measured in the design's pixels (96 pixels per inch), to lay out a
// form that the form then scales like any other.
class TDesignMeasurer final : public TTextMeasurer {
public:
    TTextExtent TextExtent(const TFontDesc& font, const std::string& text) override {
        if (!font_ || !(fontDesc_.name == font.name && fontDesc_.height == font.height && fontDesc_.bold == font.bold)) {
            const Connection& c = Connection::Get();
            font_ = std::make_unique<TX11Font>(c.display(), c.screen(), font, 1.0);
            fontDesc_ = font;
        }
        return {font_->TextWidth(text), font_->LineHeight()};
    }

private:
    TFontDesc fontDesc_;
    std::unique_ptr<TX11Font> font_;
};

}  // namespace

void TX11Application::ShowErrorBox(TX11Form& owner, const std::string& message) {
    {
        TDesignMeasurer measurer;
        errorBox_ = std::make_unique<TX11Form>(*this, std::make_unique<TErrorBox>(title_, message, measurer));
    }
    TX11Form* const before = active_;
    try {
        errorBox_->Create();
        errorBox_->SetIconTitle(title_);
        errorBox_->SetOwner(owner.window());
        errorBox_->Show();
        while (!terminated_ && errorBox_->Shown()) Step(true);
    } catch (...) {
        // A box that cannot be shown must not keep its owner from input.
        errorBox_.reset();
        throw;
    }
    if (active_ == errorBox_.get()) active_ = before;  // the owner is active again, not activated anew
    errorBox_.reset();
    if (owner.Shown()) owner.TakeFocus();
}

void TX11Application::Run() {
    if (forms_.empty()) return;
    forms_.front()->Show();
    while (!terminated_) Step(true);
    // Events read before the loop was asked to end are still handled.
    Display* d = Connection::Get().display();
    while (XEventsQueued(d, QueuedAlready) > 0) {
        XEvent event;
        XNextEvent(d, &event);
        Dispatch(event);
    }
    XFlush(d);
}

void TX11Application::Step(bool wait) {
    Display* d = Connection::Get().display();
    while (!terminated_ && XPending(d) > 0) {
        XEvent event;
        XNextEvent(d, &event);
        Dispatch(event);
    }
    if (terminated_) return;
    if (power_) {
        power_->ReadIfDue(posix::Clock::now());
        TellDisplayPower();
    }
    // Input goes first; a timer ticks when nothing else is waiting.
    if (timers_.FireDue(posix::Clock::now()) > 0 || !wait || terminated_ || XPending(d) > 0) return;

    // Nothing to do: sleep until input, a timer, or the next look at the display.
    std::optional<posix::Clock::time_point> due = timers_.NextDue();
    if (const auto read = power_ ? power_->NextRead() : std::nullopt; read && (!due || *read < *due)) due = read;
    for (int signal : WaitForServer(d, due))
        if (signal == SIGCHLD) posix::ReapChildren();
}

void TX11Application::Dispatch(XEvent& event) {
    if (event.type == MappingNotify) {
        XRefreshKeyboardMapping(&event.xmapping);
        return;
    }
    if (errorBox_) {
        if (errorBox_->Owns(event.xany.window)) return errorBox_->HandleEvent(event);
        // The box is modal: its owner draws and ticks, but takes no input.
        switch (event.type) {
        case KeyPress: case KeyRelease: case ButtonPress: case ButtonRelease: case MotionNotify: case ClientMessage:
            return;
        default: break;
        }
    }
    if (power_ && power_->Take(event)) {
        TellDisplayPower();
        return;
    }
    for (auto& form : forms_)
        if (form->Owns(event.xany.window)) {
            form->HandleEvent(event);
            return;
        }
}

}  // namespace forms::x11
