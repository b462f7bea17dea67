#include "main/linux/Guard.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "main/Platform.h"

std::string SaverGuardPath(const char* xdgRuntimeDir, uid_t uid) {
    if (xdgRuntimeDir != nullptr && xdgRuntimeDir[0] == '/') return std::string(xdgRuntimeDir) + "/veltrane-saver.lock";
    return "/tmp/veltrane-saver-" + std::to_string(uid) + ".lock";
}

TGuardResult TakeGuardFile(const std::string& path, int& fd) {
    fd = open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return TGuardResult::Unavailable;
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != geteuid()) {
        close(fd);
        fd = -1;
        return TGuardResult::Unavailable;
    }
    int rc;
    do rc = flock(fd, LOCK_EX | LOCK_NB);
    while (rc != 0 && errno == EINTR);
    if (rc == 0) return TGuardResult::Taken;
    const bool held = errno == EWOULDBLOCK;
    close(fd);
    fd = -1;
    return held ? TGuardResult::AnotherSaver : TGuardResult::Unavailable;
}

TGuardResult TakeSaverGuard() {
    static int guardFd = -1;  // open until the process ends
    return TakeGuardFile(SaverGuardPath(std::getenv("XDG_RUNTIME_DIR"), geteuid()), guardFd);
}
