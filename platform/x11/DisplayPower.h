#pragma once
// Whether the display is powered down, from the server's DPMS extension: by
// its change notices where the server sends them (DPMS 1.2 and later), else
// read again once a second. A server without the extension never counts as
// powered down.
#include <X11/Xlib.h>
#include <X11/Xmd.h>
#include <X11/extensions/dpmsconst.h>

#include <optional>

#include "platform/posix/Timers.h"

namespace forms::x11 {

// What an answer of DPMSInfo means: powered down in standby, suspend or off
// while DPMS is enabled; a failed query or disabled DPMS means the display is on.
inline bool PoweredDown(bool answered, CARD16 powerLevel, BOOL enabled) {
    return answered && enabled && powerLevel != DPMSModeOn;
}

class DisplayPower {
public:
    explicit DisplayPower(Display* display);
    DisplayPower(const DisplayPower&) = delete;
    DisplayPower& operator=(const DisplayPower&) = delete;

    bool Off() const { return off_; }
    // When the state is to be read again: none where the server sends its
    // notices or has no DPMS.
    std::optional<posix::Clock::time_point> NextRead() const;
    // True when the event is the extension's notice; the state is read again then.
    bool Take(const XEvent& event);
    // Reads the state again when NextRead has come.
    void ReadIfDue(posix::Clock::time_point now);

private:
    void Read();

    Display* display_;
    bool offered_ = false;
    bool notices_ = false;  // the server tells of changes
    int opcode_ = 0;        // the extension's, as its notices carry it
    bool off_ = false;
    posix::Clock::time_point next_{};
};

}  // namespace forms::x11
