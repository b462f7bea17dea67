// The program's path, the machine's free memory and the unhandled-error box on Windows.
#include <windows.h>

#include <algorithm>
#include <cstdint>

#include "main/ApplicationTitle.h"
#include "main/ErrorReport.h"
#include "main/Platform.h"
#include "main/ThrowSite.h"

namespace {

std::string ModuleFileName(HMODULE module) {
    char path[MAX_PATH * 4];
    const DWORD n = GetModuleFileNameA(module, path, sizeof path);
    return n > 0 && n < sizeof path ? std::string(path, n) : std::string();
}

}  // namespace

std::string ProgramPath() { return ModuleFileName(nullptr); }

std::size_t FreeMemory() {
    MEMORYSTATUSEX status{};
    status.dwLength = sizeof status;
    if (!GlobalMemoryStatusEx(&status)) return 0;
    // A 32-bit program cannot have more than its address space either.
    return static_cast<std::size_t>(std::min<DWORDLONG>({status.ullAvailPhys, status.ullAvailVirtual, SIZE_MAX}));
}

int ReportUnhandledError() {
    const TUnhandledError error = DescribeCurrentException();
    const void* site = ThrowSite(error.object);

    // The module that holds the throwing code, and the address relative to its start.
    HMODULE module = nullptr;
    std::uintptr_t offset = 0;
    if (site != nullptr &&
        GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                           static_cast<LPCSTR>(site), &module)) {
        offset = reinterpret_cast<std::uintptr_t>(site) - reinterpret_cast<std::uintptr_t>(module);
    } else {
        module = nullptr;
    }
    const std::string text =
        ErrorReportText(error.className, ExtractFileName(ModuleFileName(module)), offset, error.message, "\r\n");
    MessageBoxA(nullptr, text.c_str(), "Application Error", MB_OK | MB_ICONSTOP | MB_TASKMODAL);
    return 1;
}
