#include "tools/render/Interrupt.h"

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstring>

#ifndef _WIN32
#include <unistd.h>
#endif

namespace render {

namespace {

// Written only outside the handler; `armed` is set after the name is complete
// and cleared before it changes, so the handler never reads half a name.
char temporaryName[4096];
volatile std::sig_atomic_t armed = 0;

extern "C" void RemoveAndEnd(int signal) {
    if (armed) {
#ifdef _WIN32
        std::remove(temporaryName);
#else
        unlink(temporaryName);  // async-signal-safe, unlike remove()
#endif
    }
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

}  // namespace

void RemoveTemporaryOnInterrupt() {
    std::signal(SIGINT, RemoveAndEnd);
    std::signal(SIGTERM, RemoveAndEnd);
}

void SetInterruptedTemporary(const char* name) {
    armed = 0;
    std::atomic_signal_fence(std::memory_order_seq_cst);
    if (name == nullptr || std::strlen(name) >= sizeof temporaryName) return;
    std::memcpy(temporaryName, name, std::strlen(name) + 1);
    std::atomic_signal_fence(std::memory_order_seq_cst);
    armed = 1;
}

}  // namespace render
