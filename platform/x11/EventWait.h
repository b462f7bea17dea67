#pragma once
// The one way this program sleeps on X11: in poll() on the server's
// connection and the signal pipe, until either has something or a deadline
// passes. The forms' loop, the preview and hack mode all wait here.
#include <X11/Xlib.h>

#include <optional>
#include <vector>

#include "platform/x11/Timers.h"

namespace forms::x11 {

// Returns at once when events are queued already. Otherwise sleeps until
// the server sends something, a watched signal arrives or `due` passes (no
// deadline: wait for one of the others); returns the signals that arrived.
std::vector<int> WaitForInput(Display* display, std::optional<Clock::time_point> due);

}  // namespace forms::x11
