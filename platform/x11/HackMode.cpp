// Hack mode on X11: the daemon's window, drawn through the window canvas
// the forms use, in the one wait every loop of this program shares. While
// nobody can see the window (display off, window unmapped or wholly covered)
// no frame is drawn; the next comes at once when it can be seen again.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/x11/HackMode.h"

#include "platform/Hack.h"
#include "platform/Rest.h"
#include "platform/x11/Bitmap.h"
#include "platform/x11/Connection.h"
#include "platform/x11/DisplayPower.h"
#include "platform/x11/HackArgs.h"
#include "platform/posix/Signals.h"

namespace forms::x11 {

namespace {

class HackWindow {
public:
    HackWindow(Connection& connection, Window window, THackClass& hack)
        : c_(connection), window_(window), hack_(hack) {}

    int Run() {
        posix::SignalPipe& signals = posix::SignalPipe::Get();
        for (int signal : {SIGTERM, SIGINT, SIGHUP}) signals.WatchEnding(signal);
        // Outside the wait, the server may keep us waiting for as long as it
        // is stopped: a signal there ends the program at once.
        posix::SignalPipe::EndAtOnce(true);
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
        // Expose: what the window loses is sent again with the next frame.
        XSelectInput(d, window_, StructureNotifyMask | ExposureMask | VisibilityChangeMask);
        rest_.Report(TRestReason::Unmapped, attrs.map_state == IsUnmapped);
        DisplayPower power(d);
        canvas_ = std::make_unique<TX11Canvas>(d, window_, attrs.visual, attrs.depth);
        if (trap.Sync()) return Failed(trap);
        int width = attrs.width, height = attrs.height;

        posix::Clock::time_point due = posix::Clock::now();  // the first frame at once
        for (;;) {
            while (XPending(d) > 0) {
                XEvent event;
                XNextEvent(d, &event);
                if (power.Take(event)) continue;
                if (event.xany.window != window_) continue;
                if (event.type == DestroyNotify) return Finish(0);
                if (event.type == ConfigureNotify) width = event.xconfigure.width, height = event.xconfigure.height;
                if (event.type == Expose)
                    canvas_->Lost(event.xexpose.x, event.xexpose.y, event.xexpose.width, event.xexpose.height);
                if (event.type == UnmapNotify) Report(TRestReason::Unmapped, true, due);
                if (event.type == MapNotify) Report(TRestReason::Unmapped, false, due);
                if (event.type == VisibilityNotify)
                    Report(TRestReason::Obscured, event.xvisibility.state == VisibilityFullyObscured, due);
            }
            power.ReadIfDue(posix::Clock::now());
            Report(TRestReason::DisplayOff, power.Off(), due);
            if (!rest_.Resting() && posix::Clock::now() >= due) {
                if (!picture_ || picture_->Width() != width || picture_->Height() != height) Resize(width, height);
                const int pause = hack_.Draw(*picture_);
                if (const std::vector<TRect>* parts = hack_.Changed())
                    canvas_->DrawParts(0, 0, *picture_, *parts, nullptr);
                else
                    canvas_->Draw(0, 0, *picture_);
                if (trap.Sync()) return Failed(trap);
                due = posix::Clock::now() + std::chrono::milliseconds(pause);
                continue;
            }
            // Until the next frame is due; at rest, until the server tells
            // of a change or the display's power is to be read again.
            std::optional<posix::Clock::time_point> until = power.NextRead();
            if (!rest_.Resting() && (!until || due < *until)) until = due;
            posix::SignalPipe::EndAtOnce(false);
            for (int signal : WaitForServer(d, until))
                if (signal == SIGTERM || signal == SIGINT || signal == SIGHUP) EndBySignal(signal);
            posix::SignalPipe::EndAtOnce(true);
        }
    }

private:
    // Waking draws the next frame at once; the animation goes on from the
    // last one drawn.
    void Report(TRestReason reason, bool holds, posix::Clock::time_point& due) {
        if (rest_.Report(reason, holds) == TRestChange::Wake) due = posix::Clock::now();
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

    // An error in a request: the window vanishing is the daemon's way of
    // ending us; anything else is reported.
    int Failed(const ErrorTrap& trap) {
        ErrorTrap probe(c_.display());
        XWindowAttributes attrs{};
        if (!XGetWindowAttributes(c_.display(), window_, &attrs) || probe.Sync()) return Finish(0);
        std::fprintf(stderr, "veltrane: X error: %s\n", DescribeXError(c_.display(), trap.FirstError()).c_str());
        return Finish(1);
    }

    // The daemon's end: what the program holds is freed and it dies by the
    // signal, as the daemon expects of its hacks. Nothing is asked of the
    // server, which may be stopped: it frees our GC and lets go of the
    // shared memory (marked for removal since it was attached) when the
    // connection goes with us.
    [[noreturn]] void EndBySignal(int signal) {
        if (started_) hack_.Free();
        posix::DieBySignal(signal);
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

bool HackModeRequested(int argc, char** argv) {
    return ParseHackTarget(argc, argv, std::getenv("XSCREENSAVER_WINDOW")).kind != HackTarget::Kind::Absent;
}

int RunHackMode(THackClass& hack, int argc, char** argv) {
    const HackTarget target = ParseHackTarget(argc, argv, std::getenv("XSCREENSAVER_WINDOW"));
    if (!target.error.empty()) {
        std::fprintf(stderr, "veltrane: %s\n", target.error.c_str());
        return 1;
    }
    Connection& c = Connection::Get();
    const int code = HackWindow(c, target.kind == HackTarget::Kind::Root ? c.root() : target.window, hack).Run();
    posix::SignalPipe::EndAtOnce(false);
    return code;
}

}  // namespace forms::x11
