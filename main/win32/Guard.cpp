#include "main/win32/Guard.h"

#include <windows.h>

#include "main/Platform.h"

namespace {
HANDLE saverSemaphore = nullptr;  // open until the process ends
}

TGuardResult TakeSemaphoreGuard(const char* name) {
    HANDLE handle = CreateSemaphoreA(nullptr, 0, 1, name);
    if (handle == nullptr) return TGuardResult::Unavailable;
    if (GetLastError() == ERROR_ALREADY_EXISTS) {
        CloseHandle(handle);
        return TGuardResult::AnotherSaver;
    }
    saverSemaphore = handle;
    return TGuardResult::Taken;
}

// Named objects are the session's own already: one saver per session.
TGuardResult TakeSaverGuard(const std::string&) { return TakeSemaphoreGuard(kSaverSemaphoreName); }
