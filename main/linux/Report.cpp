// The program's path, the machine's memory and the unhandled-error report on
// Linux: one line on standard error, as a Unix tool reports (the Windows
// report's box and its text are the Windows program's own).
#include <unistd.h>

#include <cstdio>

#include "main/ErrorReport.h"
#include "main/Platform.h"

std::string ProgramPath() {
    char path[4096];
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path);
    return n > 0 && static_cast<std::size_t>(n) < sizeof path ? std::string(path, static_cast<std::size_t>(n))
                                                             : std::string("veltrane");
}

std::size_t MachineMemory() {
    const long pages = sysconf(_SC_PHYS_PAGES), size = sysconf(_SC_PAGESIZE);
    if (pages <= 0 || size <= 0) return 0;
    return static_cast<std::size_t>(pages) * static_cast<std::size_t>(size);
}

int ReportUnhandledError() {
    const TUnhandledError error = DescribeCurrentException();
    std::fprintf(stderr, "veltrane: %s\n", error.message.empty() ? error.className.c_str() : error.message.c_str());
    std::fflush(stderr);
    return 1;
}
