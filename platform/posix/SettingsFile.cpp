#include "platform/posix/SettingsFile.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iostream>

#include "platform/posix/ReplaceFile.h"

namespace forms::posix {

namespace {

// The most of the file that is read: a settings file is a few lines, and a
// huge one must cost neither time nor memory.
constexpr std::size_t kMostBytes = 64 * 1024;

// Reads at most kMostBytes of the file, `more` telling whether it holds
// more; false with errno when it cannot be read. Only a plain file is read: a
// pipe or a device there would hold the saver up.
bool ReadBounded(const std::string& path, std::string& text, bool& more) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return false;
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        errno = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
        return false;
    }
    text.assign(kMostBytes + 1, '\0');
    std::size_t got = 0;
    while (got < text.size()) {
        const ssize_t n = read(fd, &text[got], text.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const int error = errno;
            close(fd);
            errno = error;
            return false;
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    close(fd);
    more = got > kMostBytes;
    text.resize(more ? kMostBytes : got);
    return true;
}

// Every missing folder of `dir`, each made private to the user.
bool MakeFolders(const std::string& dir) {
    struct stat st {};
    if (stat(dir.c_str(), &st) == 0) {
        if (!S_ISDIR(st.st_mode)) errno = ENOTDIR;
        return S_ISDIR(st.st_mode);
    }
    const auto slash = dir.find_last_of('/');
    if (slash != std::string::npos && slash > 0 && !MakeFolders(dir.substr(0, slash))) return false;
    return mkdir(dir.c_str(), 0700) == 0 || errno == EEXIST;
}

std::string Failed(const std::string& place) { return place + ": " + std::strerror(errno); }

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
    bool more = false;
    if (!ReadBounded(path, text, more)) {
        // A missing file is the usual case: it is made when first stored.
        if (errno != ENOENT && errno != ENOTDIR)
            warnings << "veltrane: cannot read " << path << " (" << std::strerror(errno) << "); using the defaults"
                     << std::endl;
        return {};
    }
    if (more) {
        // Only whole lines count: the last one read may be cut.
        text.erase(text.find_last_of('\n') + 1);
        warnings << "veltrane: " << path << " is larger than 64 KB; only the lines in its first 64 KB are read"
                 << std::endl;
    }
    const TSettingsText parsed = ParseSettingsText(text);
    for (const std::string& problem : parsed.problems)
        warnings << "veltrane: " << path << ", " << problem << "; the line is skipped" << std::endl;
    return parsed.settings;
}

std::string StoreSettingsFile(const std::string& name, const TSaverSettings& settings) {
    if (name.empty()) return "no configuration or home folder is known";
    std::string why;
    const std::string path = FileBehind(name, why);
    if (path.empty()) return why;
    const std::string folder = FolderOf(path);
    if (!MakeFolders(folder)) return Failed(folder);

    // The lines of other keys are kept, so a file that exists but cannot be
    // read whole is not replaced.
    std::string previous;
    bool more = false;
    struct stat old {};
    const bool hadFile = stat(path.c_str(), &old) == 0;
    if (hadFile && !ReadBounded(path, previous, more)) return Failed(path);
    if (more) return path + ": larger than 64 KB, so not rewritten";
    return ReplaceFile(path, FormatSettingsText(previous, settings), hadFile ? old.st_mode & 07777 : 0600);
}

namespace {

std::string UserSettingsFile() { return SettingsFilePath(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME")); }

}  // namespace

TSaverSettings TSettingsFileStore::Load() { return LoadSettingsFile(UserSettingsFile(), std::cerr); }

std::string TSettingsFileStore::Store(const TSaverSettings& settings) {
    return StoreSettingsFile(UserSettingsFile(), settings);
}

}  // namespace forms::posix
