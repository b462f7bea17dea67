#pragma once
// Signals turned into bytes on a pipe, so that an event loop waiting in
// poll() wakes up for them and handles them outside the signal handler; and
// that wait, the one way this program sleeps: the forms' loop, the preview
// and hack mode all wait in WaitForInput, whatever window system they serve.
#include <initializer_list>
#include <optional>
#include <vector>

#include "platform/posix/Timers.h"

namespace forms::posix {

class SignalPipe {
public:
    static SignalPipe& Get();
    // From now on the signal is delivered through the pipe.
    void Watch(int signal);
    // The same for a signal that ends the program: besides, while EndAtOnce
    // is on, it ends the program there and then by its default action.
    void WatchEnding(int signal);
    int fd() const { return read_; }
    // The signals that arrived since the last call.
    std::vector<int> Drain();

    // On: an ending signal, and one that came since the last Drain, ends
    // the program at once. For the stretches where the program may wait on
    // the X server, which does not answer while it is stopped, so that the
    // loop would never see the pipe; the kernel and the server free what a
    // program held when it dies.
    static void EndAtOnce(bool on);

private:
    SignalPipe();
    int read_ = -1;
};

// Ends the program by `signal` with its default action, as if it had never
// been caught, so that the parent sees the death by that signal.
[[noreturn]] void DieBySignal(int signal);

// What ended a wait: the signals that arrived, and which of the descriptors
// has something to read (bit i for the i-th).
struct TWakeUp {
    std::vector<int> signals;
    unsigned readable = 0;
};

// Sleeps in poll() on the descriptors (a window system's connection) and the
// signal pipe until one of the descriptors has something to read, a watched
// signal arrives or `due` passes (no deadline: wait for one of the others).
// What a connection has read into its own queue already is its caller's to
// look at first.
TWakeUp WaitForInput(std::initializer_list<int> fds, std::optional<Clock::time_point> due);

// Starts `program` (found on PATH) with these arguments, directly, without a
// shell; the child is reaped when it ends. False, with errno saying why,
// when it could not start.
bool SpawnDetached(const std::vector<const char*>& argv);
// Collects every child that has ended; called when SIGCHLD arrives.
void ReapChildren();

}  // namespace forms::posix
