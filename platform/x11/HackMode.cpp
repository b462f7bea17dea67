// Hack mode on X11: the daemon's window, drawn through the window canvas
// the forms use, in the one wait every loop of this program shares. While
// nobody can see the window (display off, window unmapped or wholly covered)
// no frame is drawn; the next comes at once when it can be seen again.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "platform/Backend.h"
#include "platform/Hack.h"
#include "platform/Rest.h"
#include "platform/x11/Bitmap.h"
#include "platform/x11/Connection.h"
#include "platform/x11/DisplayPower.h"
#include "platform/x11/EventWait.h"
#include "platform/x11/HackArgs.h"
#include "platform/x11/Signals.h"

namespace forms {

namespace x11 {

namespace {

class HackWindow {
public:
    HackWindow(Connection& connection, Window window, THackClass& hack)
        : c_(connection), window_(window), hack_(hack) {}

    int Run() {
        SignalPipe& signals = SignalPipe::Get();
        signals.Watch(SIGTERM);
        signals.Watch(SIGINT);
        Display* d = c_.display();
        ErrorTrap trap(d);  // the window is the daemon's: it may vanish at any time
        XWindowAttributes attrs{};
        if (!XGetWindowAttributes(d, window_, &attrs) || trap.Sync()) {
            std::fprintf(stderr, "veltrane: no window 0x%lx\n", window_);
            return 1;
        }
        if (attrs.c_class == InputOnly) {
            std::fprintf(stderr, "veltrane: window 0x%lx is input-only: nothing can be drawn into it\n", window_);
            return 1;
        }
        XSelectInput(d, window_, StructureNotifyMask | VisibilityChangeMask);
        rest_.Report(TRestReason::Unmapped, attrs.map_state == IsUnmapped);
        DisplayPower power(d);
        canvas_ = std::make_unique<TX11Canvas>(d, window_, attrs.visual, attrs.depth);
        if (trap.Sync()) {
            std::fprintf(stderr, "veltrane: cannot draw into window 0x%lx\n", window_);
            return Finish(1);
        }
        int width = attrs.width, height = attrs.height;

        Clock::time_point due = Clock::now();  // the first frame at once
        for (;;) {
            while (XPending(d) > 0) {
                XEvent event;
                XNextEvent(d, &event);
                if (power.Take(event)) continue;
                if (event.xany.window != window_) continue;
                if (event.type == DestroyNotify) return Finish(0);
                if (event.type == ConfigureNotify) width = event.xconfigure.width, height = event.xconfigure.height;
                if (event.type == UnmapNotify) Report(TRestReason::Unmapped, true, due);
                if (event.type == MapNotify) Report(TRestReason::Unmapped, false, due);
                if (event.type == VisibilityNotify)
                    Report(TRestReason::Obscured, event.xvisibility.state == VisibilityFullyObscured, due);
            }
            power.ReadIfDue(Clock::now());
            Report(TRestReason::DisplayOff, power.Off(), due);
            if (rest_.Resting()) {
                // No frame: sleep until the server tells of a change, or the
                // next look at the display's power.
                for (int signal : WaitForInput(d, power.NextRead()))
                    if (signal == SIGTERM || signal == SIGINT) return Finish(0);
                continue;
            }
            if (Clock::now() >= due) {
                if (!picture_ || picture_->Width() != width || picture_->Height() != height) Resize(width, height);
                const int pause = hack_.Draw(*picture_);
                canvas_->Draw(0, 0, *picture_);
                if (trap.Sync()) return Finish(0);  // the window is gone
                due = Clock::now() + std::chrono::milliseconds(pause);
                continue;
            }
            for (int signal : WaitForInput(d, due))
                if (signal == SIGTERM || signal == SIGINT) return Finish(0);
        }
    }

private:
    // Waking draws the next frame at once; the animation goes on from the
    // last one drawn.
    void Report(TRestReason reason, bool holds, Clock::time_point& due) {
        if (rest_.Report(reason, holds) == TRestChange::Wake) due = Clock::now();
    }

    // A new picture at the window's new size; the hack learns of it first.
    void Resize(int width, int height) {
        picture_.reset();
        if (started_) {
            hack_.Reshape(width, height);
        } else {
            hack_.Init(width, height);
            started_ = true;
        }
        picture_ = std::make_unique<TX11Bitmap>(width, height);
    }

    // Leaves nothing behind: the shared memory is detached, the GC freed.
    int Finish(int code) {
        picture_.reset();
        canvas_.reset();
        XSync(c_.display(), False);
        if (started_) hack_.Free();
        return code;
    }

    Connection& c_;
    Window window_;
    THackClass& hack_;
    bool started_ = false;
    TRestState rest_;
    std::unique_ptr<TX11Canvas> canvas_;
    std::unique_ptr<TX11Bitmap> picture_;
};

}  // namespace

}  // namespace x11

bool HackModeRequested(int argc, char** argv) {
    return x11::ParseHackTarget(argc, argv, std::getenv("XSCREENSAVER_WINDOW")).kind != x11::HackTarget::Kind::Absent;
}

int RunHackMode(THackClass& hack, int argc, char** argv) {
    const x11::HackTarget target = x11::ParseHackTarget(argc, argv, std::getenv("XSCREENSAVER_WINDOW"));
    if (!target.error.empty()) {
        std::fprintf(stderr, "veltrane: %s\n", target.error.c_str());
        return 1;
    }
    x11::Connection& c = x11::Connection::Get();
    return x11::HackWindow(c, target.kind == x11::HackTarget::Kind::Root ? c.root() : target.window, hack).Run();
}

}  // namespace forms
