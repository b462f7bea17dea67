#pragma once
// The monitors of a screen: RandR 1.5 monitors, else Xinerama's screens,
// else none (the caller then takes the whole screen); and the primary one.
#include <X11/Xlib.h>

#include <vector>

#include "platform/Monitors.h"

namespace forms::x11 {

struct MonitorList {
    std::vector<TRect> monitors;
    int primary = -1;  // index into monitors; -1: no monitor is marked primary
};

MonitorList ListMonitors(Display* display, int screen);

// The primary monitor: the RandR monitor marked primary, else RandR's
// primary output, else the first monitor that shows something, else the
// whole screen (no RandR).
TRect PrimaryMonitor(Display* display, int screen);

}  // namespace forms::x11
