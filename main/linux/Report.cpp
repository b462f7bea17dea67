// The program's path, the machine's free memory and the unhandled-error report on
// Linux: one line on standard error, as a Unix tool reports (the Windows
// report's box and its text are the Windows program's own).
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "main/ErrorReport.h"
#include "main/Platform.h"

std::string ProgramPath() {
    char path[4096];
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path);
    return n > 0 && static_cast<std::size_t>(n) < sizeof path ? std::string(path, static_cast<std::size_t>(n))
                                                             : std::string("veltrane");
}

std::size_t FreeMemory() {
    // MemAvailable counts the caches the system would give up; without it, the free pages.
    if (std::FILE* info = std::fopen("/proc/meminfo", "r")) {
        char line[256];
        unsigned long long kib = 0;
        bool found = false;
        while (!found && std::fgets(line, sizeof line, info)) found = std::sscanf(line, "MemAvailable: %llu kB", &kib) == 1;
        std::fclose(info);
        if (found) return static_cast<std::size_t>(std::min<unsigned long long>(kib, SIZE_MAX / 1024) * 1024);
    }
    const long pages = sysconf(_SC_AVPHYS_PAGES), size = sysconf(_SC_PAGESIZE);
    if (pages <= 0 || size <= 0) return 0;
    return static_cast<std::size_t>(pages) * static_cast<std::size_t>(size);
}

int ReportUnhandledError() {
    const TUnhandledError error = DescribeCurrentException();
    std::fprintf(stderr, "veltrane: %s\n", error.message.empty() ? error.className.c_str() : error.message.c_str());
    std::fflush(stderr);
    return 1;
}
