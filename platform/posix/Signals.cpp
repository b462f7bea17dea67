/*
 * Carries signals from the handler to the event loop as bytes on a pipe that WaitForInput polls
 * beside the caller's descriptors. OnSignal writes the signal's number, and Drain later turns the
 * bytes back into a list. Ending signals also set pendingEnd, so that EndAtOnce can act on one
 * still undrained. Children started by SpawnDetached are remembered by pid until ReapChildren
 * finds them ended.
 */
#include "platform/posix/Signals.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <stdexcept>

extern char** environ;

namespace forms::posix {

namespace {

int writeEnd = -1;
std::vector<pid_t> children;

// Written by the handler, read by the loop: plain flags a handler may touch.
constexpr int kSignals = 65;
volatile std::sig_atomic_t ending[kSignals] = {};
volatile std::sig_atomic_t endAtOnce = 0;
volatile std::sig_atomic_t pendingEnd = 0;  // an ending signal the loop has not drained

extern "C" void OnSignal(int signal) {
    // The handler can run between a failed call and the check of its errno, and write may change
    // it.
    const int saved = errno;
    if (signal > 0 && signal < kSignals && ending[signal]) {
        if (endAtOnce) DieBySignal(signal);
        pendingEnd = signal;
    }
    const unsigned char byte = static_cast<unsigned char>(signal);
    [[maybe_unused]] ssize_t n = write(writeEnd, &byte, 1);
    errno = saved;
}

}  // namespace

SignalPipe& SignalPipe::Get() {
    static SignalPipe pipe;
    return pipe;
}

SignalPipe::SignalPipe() {
    int fds[2];
    // Non-blocking at both ends: a full pipe cannot hang the handler, and Drain stops once the
    // pipe is empty.
    if (pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) throw std::runtime_error("cannot create the signal pipe");
    read_ = fds[0];
    writeEnd = fds[1];
}

void SignalPipe::Watch(int signal) {
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART | (signal == SIGCHLD ? SA_NOCLDSTOP : 0);
    sigaction(signal, &action, nullptr);
}

// Without SA_RESTART: a wait the program itself makes returns at once.
void SignalPipe::WatchEnding(int signal) {
    if (signal <= 0 || signal >= kSignals) return;
    ending[signal] = 1;
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;
    sigaction(signal, &action, nullptr);
}

void SignalPipe::EndAtOnce(bool on) {
    endAtOnce = on ? 1 : 0;
    // The flag is set before this check, so a signal arriving between the two is caught by the
    // handler; the other order would leave a gap.
    if (on && pendingEnd) DieBySignal(pendingEnd);
}

// Only calls a signal handler may make: it runs in one too.
void DieBySignal(int signal) {
    // The default action goes in first, so that the raised signal does not run OnSignal again.
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, signal);
    raise(signal);  // pending while a handler for it runs ...
    sigprocmask(SIG_UNBLOCK, &set, nullptr);  // ... and delivered here
    _exit(128 + signal);  // not reached
}

std::vector<int> SignalPipe::Drain() {
    // Cleared before reading: a signal that comes during the loop sets it again and stays known to
    // EndAtOnce.
    pendingEnd = 0;
    std::vector<int> signals;
    unsigned char buffer[64];
    ssize_t n;
    while ((n = read(read_, buffer, sizeof buffer)) > 0)
        for (ssize_t i = 0; i < n; ++i) signals.push_back(buffer[i]);
    return signals;
}

bool SpawnDetached(const std::vector<const char*>& argv) {
    if (argv.empty()) return false;
    // Watched before the start, so that even a child that ends immediately wakes the loop.
    SignalPipe::Get().Watch(SIGCHLD);
    std::vector<char*> args;
    for (const char* a : argv) args.push_back(const_cast<char*>(a));
    args.push_back(nullptr);
    pid_t pid = 0;
    if (const int error = posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ); error != 0) {
        errno = error;
        return false;
    }
    children.push_back(pid);
    return true;
}

void ReapChildren() {
    // Several endings can merge into one SIGCHLD, so each remembered pid is asked. waitpid gives 0
    // only for a child still running; an ended or unknown one leaves the list.
    children.erase(std::remove_if(children.begin(), children.end(),
                                  [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; }),
                   children.end());
}

TWakeUp WaitForInput(std::initializer_list<int> fds, std::optional<Clock::time_point> due) {
    SignalPipe& signals = SignalPipe::Get();
    pollfd polled[8];
    nfds_t n = 0;
    // The last of the eight slots is kept for the signal pipe, so at most seven descriptors are
    // polled.
    for (int fd : fds)
        if (n + 1 < sizeof polled / sizeof polled[0]) polled[n++] = {fd, POLLIN, 0};
    polled[n] = {signals.fd(), POLLIN, 0};
    TWakeUp wakeUp;
    // A signal that interrupted the wait has written to the pipe already.
    if (poll(polled, n + 1, PollTimeout(due, Clock::now())) < 0 || (polled[n].revents & POLLIN))
        wakeUp.signals = signals.Drain();
    // A hang-up or error counts as readable too, so that the caller's next read meets it. With two
    // descriptors and only the second ready, readable is 2.
    for (nfds_t i = 0; i < n; ++i)
        if (polled[i].revents & (POLLIN | POLLHUP | POLLERR)) wakeUp.readable |= 1u << i;
    return wakeUp;
}

}  // namespace forms::posix
