#include "platform/x11/EventWait.h"

#include <poll.h>

#include "platform/x11/Signals.h"

namespace forms::x11 {

std::vector<int> WaitForInput(Display* display, std::optional<Clock::time_point> due) {
    if (XPending(display) > 0) return {};
    SignalPipe& signals = SignalPipe::Get();
    pollfd fds[2] = {{ConnectionNumber(display), POLLIN, 0}, {signals.fd(), POLLIN, 0}};
    // A signal that interrupted the wait has written to the pipe already.
    if (poll(fds, 2, PollTimeout(due, Clock::now())) < 0 || (fds[1].revents & POLLIN)) return signals.Drain();
    return {};
}

}  // namespace forms::x11
