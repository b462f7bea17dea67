#pragma once
// The primary monitor: the RandR monitor marked primary, else RandR's
// primary output, else the first monitor that shows something, else the
// whole screen (no RandR).
#include <X11/Xlib.h>

namespace forms::x11 {

struct Rect {
    int x = 0, y = 0, width = 0, height = 0;
};

Rect PrimaryMonitor(Display* display, int screen);

}  // namespace forms::x11
