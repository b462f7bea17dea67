#include "platform/posix/SettingsFile.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <vector>

namespace forms::posix {

namespace {

// Reads the whole file; false with errno when it cannot be read. Only a
// plain file is read: a pipe or a device there would hold the saver up.
bool ReadAll(const std::string& path, std::string& text) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return false;
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        errno = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
        return false;
    }
    text.clear();
    char buffer[4096];
    for (;;) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const int error = errno;
            close(fd);
            errno = error;
            return false;
        }
        if (n == 0) break;
        text.append(buffer, static_cast<std::size_t>(n));
    }
    close(fd);
    return true;
}

bool WriteAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Every missing folder of `dir`, each made private to the user.
bool MakeFolders(const std::string& dir) {
    struct stat st {};
    if (stat(dir.c_str(), &st) == 0) return S_ISDIR(st.st_mode);
    const auto slash = dir.find_last_of('/');
    if (slash != std::string::npos && slash > 0 && !MakeFolders(dir.substr(0, slash))) return false;
    return mkdir(dir.c_str(), 0700) == 0 || errno == EEXIST;
}

std::string FolderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

std::string SettingsFilePath(const char* xdgConfigHome, const char* home) {
    if (xdgConfigHome && xdgConfigHome[0] == '/') return std::string(xdgConfigHome) + "/veltrane/veltrane.conf";
    std::string base = home && home[0] ? home : "";
    if (base.empty()) {
        if (const passwd* user = getpwuid(getuid()); user && user->pw_dir) base = user->pw_dir;
    }
    if (base.empty()) return {};
    return base + "/.config/veltrane/veltrane.conf";
}

TSaverSettings LoadSettingsFile(const std::string& path, std::ostream& warnings) {
    if (path.empty()) return {};
    std::string text;
    if (!ReadAll(path, text)) {
        // A missing file is the usual case: it is made when first stored.
        if (errno != ENOENT && errno != ENOTDIR)
            warnings << "veltrane: cannot read " << path << " (" << std::strerror(errno) << "); using the defaults"
                     << std::endl;
        return {};
    }
    const TSettingsText parsed = ParseSettingsText(text);
    if (!parsed.problem.empty())
        warnings << "veltrane: " << path << ", " << parsed.problem << "; using the defaults" << std::endl;
    return parsed.settings;
}

bool StoreSettingsFile(const std::string& path, const TSaverSettings& settings) {
    if (path.empty()) return false;
    const std::string folder = FolderOf(path);
    if (!MakeFolders(folder)) return false;

    // The lines of other keys are kept, so a file that exists but cannot be
    // read is not replaced.
    std::string previous;
    struct stat old {};
    const bool hadFile = stat(path.c_str(), &old) == 0;
    if (hadFile && !ReadAll(path, previous)) return false;
    const std::string text = FormatSettingsText(previous, settings);

    std::string temp = folder + "/.veltrane.conf.XXXXXX";
    std::vector<char> name(temp.begin(), temp.end());
    name.push_back('\0');
    const int fd = mkstemp(name.data());
    if (fd < 0) return false;
    temp = name.data();
    bool ok = (!hadFile || fchmod(fd, old.st_mode & 07777) == 0) && WriteAll(fd, text) && fsync(fd) == 0;
    ok = close(fd) == 0 && ok;
    ok = ok && rename(temp.c_str(), path.c_str()) == 0;
    if (!ok) {
        unlink(temp.c_str());
        return false;
    }
    // The rename itself lasts once the folder is on disk; it has happened either way.
    if (const int dirFd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dirFd >= 0) {
        fsync(dirFd);
        close(dirFd);
    }
    return true;
}

namespace {

std::string UserSettingsFile() { return SettingsFilePath(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME")); }

}  // namespace

TSaverSettings TSettingsFileStore::Load() { return LoadSettingsFile(UserSettingsFile(), std::cerr); }

bool TSettingsFileStore::Store(const TSaverSettings& settings) { return StoreSettingsFile(UserSettingsFile(), settings); }

}  // namespace forms::posix
