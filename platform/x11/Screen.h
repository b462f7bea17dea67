#pragma once
// The primary monitor: the RandR monitor marked primary, else RandR's
// primary output, else the first monitor that shows something, else the
// whole screen (no RandR).
#include <X11/Xlib.h>

#include "platform/Monitors.h"

namespace forms::x11 {

TRect PrimaryMonitor(Display* display, int screen);

}  // namespace forms::x11
