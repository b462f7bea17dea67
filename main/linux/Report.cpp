// The program's path and the unhandled-error report on Linux (standard error).
#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>

#include "main/ApplicationTitle.h"
#include "main/ErrorReport.h"
#include "main/Platform.h"
#include "main/ThrowSite.h"

std::string ProgramPath() {
    char path[4096];
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path);
    return n > 0 && static_cast<std::size_t>(n) < sizeof path ? std::string(path, static_cast<std::size_t>(n))
                                                             : std::string("veltrane");
}

int ReportUnhandledError() {
    const TUnhandledError error = DescribeCurrentException();
    const void* site = ThrowSite(error.object);

    // The module that holds the throwing code, and the address relative to its start.
    std::string module = ExtractFileName(ProgramPath());
    std::uintptr_t offset = 0;
    Dl_info info{}, self{};
    if (site != nullptr && dladdr(site, &info) != 0 && info.dli_fbase != nullptr) {
        offset = reinterpret_cast<std::uintptr_t>(site) - reinterpret_cast<std::uintptr_t>(info.dli_fbase);
        // Code of a shared library is reported in that library's name.
        const bool inProgram = dladdr(reinterpret_cast<void*>(&ReportUnhandledError), &self) != 0 &&
                               self.dli_fbase == info.dli_fbase;
        if (!inProgram && info.dli_fname != nullptr && info.dli_fname[0] != '\0')
            module = ExtractFileName(info.dli_fname);
    }
    const std::string text = ErrorReportText(error.className, module, offset, error.message, "\n");
    std::fputs(text.c_str(), stderr);
    std::fflush(stderr);
    return 1;
}
