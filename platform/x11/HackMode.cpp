// Hack mode: drawing frames into a window that a screen-saver daemon owns.
// No window of our own, no grab, no pointer hiding and no input: the daemon
// does all that, and ends us with SIGTERM.
#include "platform/x11/HackMode.h"

#include <poll.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "engine/Animation.h"
#include "platform/x11/Bitmap.h"
#include "platform/x11/Connection.h"
#include "platform/x11/HackArgs.h"
#include "platform/x11/Signals.h"
#include "platform/x11/Timers.h"

namespace forms::x11 {

namespace {

constexpr auto kFramePause = std::chrono::milliseconds(20);  // after each frame is shown

class Hack {
public:
    Hack(Connection& connection, Window window) : c_(connection), window_(window) {}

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
        XSelectInput(d, window_, StructureNotifyMask);
        visual_ = attrs.visual;
        depth_ = attrs.depth;
        gc_ = XCreateGC(d, window_, 0, nullptr);
        XSetGraphicsExposures(d, gc_, False);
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
                if (event.type == DestroyNotify && event.xdestroywindow.window == window_) return Finish(0);
                if (event.type == ConfigureNotify && event.xconfigure.window == window_)
                    width = event.xconfigure.width, height = event.xconfigure.height;
            }
            if (Clock::now() >= due) {
                if (!bitmap_ || bitmap_->Width() != width || bitmap_->Height() != height) Resize(width, height);
                ShowFrame();
                if (trap.Sync()) return Finish(0);  // the window is gone
                due = Clock::now() + kFramePause;
                continue;
            }
            pollfd fds[2] = {{c_.fd(), POLLIN, 0}, {signals.fd(), POLLIN, 0}};
            poll(fds, 2, PollTimeout(due, Clock::now()));
            if (fds[1].revents & POLLIN)
                for (int signal : signals.Drain())
                    if (signal == SIGTERM || signal == SIGINT) return Finish(0);
        }
    }

private:
    // A new picture and a new animation at the window's new size.
    void Resize(int width, int height) {
        bitmap_.reset();
        engine::MapWidth = width;
        engine::MapHeight = height;
        engine::InitAnimation();
        bitmap_ = std::make_unique<Bitmap>(width, height);
    }

    void ShowFrame() {
        engine::RenderFrame(engine::FramePicture::View(bitmap_->Width(), bitmap_->Height(), bitmap_->ScanLine(0),
                                                      bitmap_->Stride()));
        ServerImage& image = bitmap_->ImageFor(c_.display(), visual_, depth_);
        image.Load(bitmap_->ScanLine(0), bitmap_->Stride());
        image.Put(window_, gc_, 0, 0);
    }

    // Leaves nothing behind: the shared memory is detached, the GC freed.
    int Finish(int code) {
        bitmap_.reset();
        if (gc_) XFreeGC(c_.display(), gc_);
        gc_ = nullptr;
        XSync(c_.display(), False);
        engine::FinalizeAnimation();
        return code;
    }

    Connection& c_;
    Window window_;
    Visual* visual_ = nullptr;
    int depth_ = 0;
    GC gc_ = nullptr;
    std::unique_ptr<Bitmap> bitmap_;
};

}  // namespace

bool HackModeRequested(int argc, char** argv) {
    const char* environmentWindow = std::getenv("XSCREENSAVER_WINDOW");
    return ParseHackTarget(argc, argv, environmentWindow).kind != HackTarget::Kind::Absent;
}

int RunHack(int argc, char** argv) {
    const HackTarget target = ParseHackTarget(argc, argv, std::getenv("XSCREENSAVER_WINDOW"));
    if (!target.error.empty()) {
        std::fprintf(stderr, "veltrane: %s\n", target.error.c_str());
        return 1;
    }
    Connection& c = Connection::Get();
    return Hack(c, target.kind == HackTarget::Kind::Root ? c.root() : target.window).Run();
}

}  // namespace forms::x11
