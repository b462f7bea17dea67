#pragma once
// The saver's single-instance guard on Windows: a named semaphore that the
// system frees when the last process holding it ends.
#include "main/Startup.h"

inline constexpr const char* kSaverSemaphoreName = "ScreensaverSemaphore";

// Creates the semaphore (initial count 0, maximum 1). When it already existed
// the new handle is closed at once; otherwise it stays open for good.
TGuardResult TakeSemaphoreGuard(const char* name);
