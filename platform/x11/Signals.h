#pragma once
// Signals turned into bytes on a pipe, so that an event loop waiting in
// poll() wakes up for them and handles them outside the signal handler.
#include <vector>

namespace forms::x11 {

class SignalPipe {
public:
    static SignalPipe& Get();
    // From now on the signal is delivered through the pipe.
    void Watch(int signal);
    int fd() const { return read_; }
    // The signals that arrived since the last call.
    std::vector<int> Drain();

private:
    SignalPipe();
    int read_ = -1;
};

// Starts `program` (found on PATH) with these arguments, directly, without a
// shell; the child is reaped when it ends. False when it could not start.
bool SpawnDetached(const std::vector<const char*>& argv);
// Collects every child that has ended; called when SIGCHLD arrives.
void ReapChildren();

}  // namespace forms::x11
