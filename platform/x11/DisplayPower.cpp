/*
 * Keeps a cached answer to whether the display is powered down. The constructor probes the
 * extension, tries to subscribe to its notices and takes a first reading; after that the event
 * loop either offers events to Take or calls ReadIfDue, and both end in Read.
 */
#include "platform/x11/DisplayPower.h"

#include <X11/Xlibint.h>  // the raw request below: this libXext has no call for it
#include <X11/extensions/dpms.h>
#include <X11/extensions/dpmsproto.h>

#include "platform/x11/Connection.h"

namespace forms::x11 {

namespace {

constexpr auto kReadEvery = std::chrono::seconds(1);

// Asks for DPMSInfoNotify (DPMS 1.2), which libXext 1.3.4 has no call for.
void SelectInfoNotify(Display* dpy, int opcode) {  // the name Xlib's macros expect
    LockDisplay(dpy);
    xDPMSSelectInputReq* req;
    GetReq(DPMSSelectInput, req);
    req->reqType = static_cast<CARD8>(opcode);
    req->dpmsReqType = X_DPMSSelectInput;
    req->eventMask = DPMSInfoNotifyMask;
    UnlockDisplay(dpy);
    SyncHandle();
}

}  // namespace

DisplayPower::DisplayPower(Display* display) : display_(display) {
    int event = 0, error = 0, major = 0, minor = 0;
    // Leaving here keeps offered_ false, so NextRead gives no deadline and Off stays false.
    if (!DPMSQueryExtension(display_, &event, &error) || !DPMSCapable(display_)) return;
    if (!XQueryExtension(display_, DPMSExtensionName, &opcode_, &event, &error)) return;
    offered_ = true;
    if (DPMSGetVersion(display_, &major, &minor) && (major > 1 || (major == 1 && minor >= 2))) {
        // The server may refuse the request. Sync waits for its verdict while the trap still
        // lives, and an error leaves notices_ false, which falls back to the reading by time.
        ErrorTrap trap(display_);
        SelectInfoNotify(display_, opcode_);
        notices_ = trap.Sync() == 0;
    }
    Read();
}

std::optional<posix::Clock::time_point> DisplayPower::NextRead() const {
    if (!offered_ || notices_) return std::nullopt;
    return next_;
}

bool DisplayPower::Take(const XEvent& event) {
    if (!notices_ || event.type != GenericEvent || event.xgeneric.extension != opcode_ ||
        event.xgeneric.evtype != DPMSInfoNotify)
        return false;
    Read();
    return true;
}

void DisplayPower::ReadIfDue(posix::Clock::time_point now) {
    if (const auto due = NextRead(); due && now >= *due) Read();
}

void DisplayPower::Read() {
    CARD16 level = DPMSModeOn;
    BOOL enabled = False;
    const bool answered = DPMSInfo(display_, &level, &enabled) != 0;
    off_ = PoweredDown(answered, level, enabled);
    // Set after failed queries too, so these are repeated at the same pace.
    next_ = posix::Clock::now() + kReadEvery;
}

}  // namespace forms::x11
