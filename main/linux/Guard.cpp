/*
 * Picks a lock file for one display and holds an exclusive flock on it, so that a second saver of
 * the same user on that display finds it taken. SaverGuardPlace turns the environment into a
 * folder and a display key, TakeGuardAt prepares the folder when it is ours to create, and
 * TakeGuardFile opens, checks and locks the file. The open descriptor is the guard: closing it
 * gives the lock up. A failure travels up as a reason in `why`, which TakeGuardAt prints.
 */
#include "main/linux/Guard.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iostream>

#include "main/Platform.h"

namespace {

bool Absolute(const char* path) { return path != nullptr && path[0] == '/'; }

// Needs a slash in the path, which a folder with makeFolder set has: "/home/u/.cache/veltrane"
// gives "/home/u/.cache".
std::string ParentOf(const std::string& folder) { return folder.substr(0, folder.find_last_of('/')); }

bool MakeFolder(const std::string& folder, std::string& why) {
    // EEXIST also stands for a file or link of that name, so true does not yet mean a folder;
    // PreparePrivateFolder looks closer at the last one.
    if (mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST) return true;
    why = "cannot create " + folder + ": " + std::strerror(errno);
    return false;
}

}  // namespace

std::string DisplayKey(const char* display) {
    if (display == nullptr || display[0] == '\0') return {};
    const std::string name = display;
    const auto colon = name.find_last_of(':');
    // A Wayland compositor's socket ("wayland-1") is named as it is.
    if (colon == std::string::npos) {
        std::string key = name;
        for (char& c : key)
            if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '_' && c != '-') c = '_';
        return key;
    }
    std::string host = colon == std::string::npos ? std::string() : name.substr(0, colon);
    std::string number = colon == std::string::npos ? name : name.substr(colon + 1);
    // The protocol goes before the "unix" test, so "tcp/box:10.0" ends as "box:10" and
    // "local/unix:0" as ":0".
    if (const auto slash = host.find_last_of('/'); slash != std::string::npos) host.erase(0, slash + 1);
    if (host == "unix") host.clear();
    // Without a dot find gives npos, and erasing from there would throw; capped at the size, it
    // erases nothing.
    number.erase(std::min(number.find('.'), number.size()));
    std::string key = host + ":" + number;
    for (char& c : key)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '_' && c != ':' && c != '-') c = '_';
    return key;
}

TGuardPlace SaverGuardPlace(const char* xdgRuntimeDir, const char* xdgCacheHome, const char* home,
                            const char* display) {
    TGuardPlace place;
    if (Absolute(xdgRuntimeDir)) {
        // makeFolder stays false here, so TakeGuardAt goes straight to the file.
        place.folder = xdgRuntimeDir;
    } else if (Absolute(xdgCacheHome)) {
        place.folder = std::string(xdgCacheHome) + "/veltrane";
        place.makeFolder = true;
    } else if (Absolute(home)) {
        place.folder = std::string(home) + "/.cache/veltrane";
        place.makeFolder = true;
    }
    place.display = DisplayKey(display);
    return place;
}

TGuardPlace SaverGuardPlace(const char* display) {
    const char* home = std::getenv("HOME");
    if (!Absolute(home)) {
        // The entry lies in storage that a later getpwuid may overwrite; the path is copied into
        // place.folder before this function returns.
        const passwd* entry = getpwuid(geteuid());
        home = entry != nullptr ? entry->pw_dir : nullptr;
    }
    return SaverGuardPlace(std::getenv("XDG_RUNTIME_DIR"), std::getenv("XDG_CACHE_HOME"), home, display);
}

bool PreparePrivateFolder(const std::string& cache, const std::string& folder, std::string& why) {
    if (!cache.empty() && !MakeFolder(cache, why)) return false;
    if (!MakeFolder(folder, why)) return false;
    struct stat st {};
    // lstat describes the name itself; stat would follow a link, and the link test below could
    // never be true.
    if (lstat(folder.c_str(), &st) != 0) {
        why = "cannot use " + folder + ": " + std::strerror(errno);
        return false;
    }
    if (S_ISLNK(st.st_mode)) {
        why = folder + " is a symbolic link";
        return false;
    }
    if (!S_ISDIR(st.st_mode)) {
        why = folder + " is not a folder";
        return false;
    }
    if (st.st_uid != geteuid()) {
        why = folder + " belongs to another user";
        return false;
    }
    // 022 holds the write bits of group and others: 0755 passes, 0775 leaves 020 and is refused.
    // The test matters for a folder that was there before, whose mode mkdir leaves alone.
    if ((st.st_mode & 022) != 0) {
        why = folder + " may be written by other users";
        return false;
    }
    return true;
}

TGuardResult TakeGuardFile(const std::string& path, int& fd, std::string& why) {
    fd = -1;
    // A file removed (and perhaps made anew) between our open and our lock
    // would leave us holding a lock no later saver sees: lock, then check
    // that the name still leads to the locked file.
    for (int attempt = 0; attempt < 5; ++attempt) {
        // O_CLOEXEC keeps a program started from here from inheriting the descriptor, which would
        // hold the lock after our own end.
        const int file = open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (file < 0) {
            why = errno == ELOOP ? path + " is a symbolic link" : "cannot open " + path + ": " + std::strerror(errno);
            return TGuardResult::Unavailable;
        }
        struct stat st {};
        if (fstat(file, &st) != 0) {
            why = "cannot examine " + path + ": " + std::strerror(errno);
            close(file);
            return TGuardResult::Unavailable;
        }
        if (!S_ISREG(st.st_mode) || st.st_uid != geteuid()) {
            why = !S_ISREG(st.st_mode) ? path + " is not a plain file" : path + " belongs to another user";
            close(file);
            return TGuardResult::Unavailable;
        }
        int rc;
        do rc = flock(file, LOCK_EX | LOCK_NB);
        while (rc != 0 && errno == EINTR);
        if (rc != 0) {
            // Saved first, since close may change errno.
            const int code = errno;
            close(file);
            if (code == EWOULDBLOCK) return TGuardResult::AnotherSaver;
            why = "cannot lock " + path + ": " + std::strerror(code);
            return TGuardResult::Unavailable;
        }
        struct stat named {};
        // Device and inode together identify a file. If they differ, the lock is on a file the
        // name no longer leads to, so it is dropped and the next attempt opens the name afresh.
        if (lstat(path.c_str(), &named) == 0 && named.st_dev == st.st_dev && named.st_ino == st.st_ino) {
            fd = file;
            return TGuardResult::Taken;
        }
        close(file);
    }
    why = path + " keeps being replaced";
    return TGuardResult::Unavailable;
}

TGuardResult TakeGuardAt(const TGuardPlace& place, int& fd, std::ostream& err) {
    fd = -1;
    std::string why;
    // Stays Unavailable when there is no folder or its preparation fails, so both cases reach the
    // report below with `why` filled in. AnotherSaver passes without a message.
    TGuardResult result = TGuardResult::Unavailable;
    if (place.folder.empty())
        why = "no runtime, cache or home folder is known";
    else if (!place.makeFolder || PreparePrivateFolder(ParentOf(place.folder), place.folder, why))
        result = TakeGuardFile(place.Path(), fd, why);
    if (result == TGuardResult::Unavailable)
        err << "veltrane: no single-instance guard (" << why << "); the saver runs without it\n";
    return result;
}

TGuardResult TakeSaverGuard(const std::string& display) {
    // Meant for one call per process: a second one for the same display would open the file anew,
    // meet our own lock and get AnotherSaver.
    static int guardFd = -1;  // open until the process ends
    return TakeGuardAt(SaverGuardPlace(display.c_str()), guardFd, std::cerr);
}
