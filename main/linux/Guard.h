#pragma once
// The saver's single-instance guard on Linux: an exclusive lock on a file of
// the user's own. The system drops the lock when the process ends, however it
// ends; a file of another user is never used, so no one else can block ours.
#include <sys/types.h>

#include <string>

#include "main/Startup.h"

// $XDG_RUNTIME_DIR/veltrane-saver.lock when that is an absolute path,
// otherwise /tmp/veltrane-saver-<uid>.lock.
std::string SaverGuardPath(const char* xdgRuntimeDir, uid_t uid);

// Opens (creating, mode 0600, never through a link) and locks the file. On
// Taken, `fd` is the open descriptor that holds the lock; otherwise -1.
// A file that is not a regular file owned by this user gives Unavailable.
TGuardResult TakeGuardFile(const std::string& path, int& fd);
