#pragma once
// The monitors of a screen: RandR 1.5 monitors, else Xinerama's screens,
// else none (the caller then takes the whole screen).
#include <X11/Xlib.h>

#include <vector>

#include "platform/Monitors.h"

namespace forms::x11 {

struct MonitorList {
    std::vector<TRect> monitors;
    int primary = -1;  // index into monitors; -1: no monitor is marked primary
};

MonitorList ListMonitors(Display* display, int screen);

}  // namespace forms::x11
