#pragma once
// The saver's single-instance guard on Linux: an exclusive lock on a file of
// the user's own, in a folder no other user can write to. The system drops
// the lock when the process ends, however it ends; a file or folder that
// another user could have planted is never used, so no one else can hold or
// switch off our guard. Where no guard can be made, the saver runs without it
// and says so on standard error.
#include <sys/types.h>

#include <ostream>
#include <string>

#include "main/Startup.h"

// Where the lock lives: $XDG_RUNTIME_DIR (private to the user by its own
// rules) when that is an absolute path; otherwise a folder "veltrane" of the
// user's cache ($XDG_CACHE_HOME when absolute, else <home>/.cache), made 0700.
// One lock per display: a user with two sessions (a local one and a remote
// one, say) gets a saver on each.
struct TGuardPlace {
    std::string folder;       // empty: nowhere to put a guard
    bool makeFolder = false;  // the folder (and the cache above it) is ours to create
    std::string display;      // DisplayKey of the display the saver shows on

    std::string Path() const {
        return folder + "/veltrane-saver" + (display.empty() ? "" : "-" + display) + ".lock";
    }
};

// The display a DISPLAY value names, the same however it is spelt:
// "host:number", without the screen, the protocol or the local "unix" host
// (":0", ":0.1" and "unix:0" are all ":0"), and with any character that has
// no place in a file name made '_'; a Wayland socket's name ("wayland-1")
// as it is. Empty for no value.
std::string DisplayKey(const char* display);

TGuardPlace SaverGuardPlace(const char* xdgRuntimeDir, const char* xdgCacheHome, const char* home,
                            const char* display);
// From this process's environment, for the display the saver shows on (the
// backend's DisplayName); the home folder falls back to the password database
// when $HOME is not set.
TGuardPlace SaverGuardPlace(const char* display);

// Makes `folder` if missing (mode 0700, also its parent `cache` when given)
// and checks that it is a real folder of this user that no one else may
// write to. On failure returns false and says why in `why`.
bool PreparePrivateFolder(const std::string& cache, const std::string& folder, std::string& why);

// Opens (creating, mode 0600, never through a link) and locks the file. On
// Taken, `fd` is the open descriptor that holds the lock; otherwise -1.
// A link, a file that is not a regular file or one of another user gives
// Unavailable, with the reason in `why`.
TGuardResult TakeGuardFile(const std::string& path, int& fd, std::string& why);

// The whole guard at one place: the folder, then the file. Unavailable is
// reported as one line on `err`.
TGuardResult TakeGuardAt(const TGuardPlace& place, int& fd, std::ostream& err);
