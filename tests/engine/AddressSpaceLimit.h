#pragma once
// For tests of what the engine does when the system refuses memory: in a
// child process of a death test, a limit on the address space a little above
// what the process already uses. Linux only; the sanitizers reserve more
// address space than any such limit allows.
#if defined(__linux__) && !defined(__SANITIZE_ADDRESS__)
#define VELTRANE_CAN_LIMIT_ADDRESS_SPACE 1
#include <sys/resource.h>
#include <unistd.h>

#include <cstddef>
#include <fstream>

namespace engine {

// Lets the process map at most `room` bytes more than it has mapped now.
inline bool LimitAddressSpaceTo(std::size_t room) {
    std::ifstream statm("/proc/self/statm");
    std::size_t pages = 0;
    if (!(statm >> pages)) return false;
    const rlimit limit{pages * static_cast<std::size_t>(sysconf(_SC_PAGESIZE)) + room, RLIM_INFINITY};
    return setrlimit(RLIMIT_AS, &limit) == 0;
}

}  // namespace engine
#endif
