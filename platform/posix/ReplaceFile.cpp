/*
 * Replaces a file by writing the text to a temporary in the same folder, flushing it and renaming
 * it over the target. The first failure goes into a string, which skips the remaining steps and
 * has the temporary removed. Since rename would replace a link itself, a path goes through
 * FileBehind first.
 */
#include "platform/posix/ReplaceFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace forms::posix {

namespace {

std::string Failed(const std::string& place) { return place + ": " + std::strerror(errno); }

}  // namespace

std::string FolderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    // A slash at index 0 is the root itself: "/a" gives "/", where substr would give an empty
    // name.
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string FileBehind(const std::string& name, std::string& why) {
    struct stat st {};
    // A name that does not exist yet is returned as it is, so a new file can be made; a dangling
    // link fails in realpath instead.
    if (lstat(name.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return name;
    char resolved[PATH_MAX];
    if (realpath(name.c_str(), resolved)) return resolved;
    why = name + ": the link cannot be followed (" + std::strerror(errno) + ")";
    return {};
}

std::string ReplaceFile(const std::string& path, const std::string& text, mode_t mode) {
    const std::string folder = FolderOf(path);
    // For a bare name npos + 1 wraps to 0, which keeps it whole.
    const std::string base = path.substr(path.find_last_of('/') + 1);
    // Hidden, so that nothing lists it in the moment it lives.
    std::string temp = folder + "/." + base + ".XXXXXX";
    std::vector<char> name(temp.begin(), temp.end());
    name.push_back('\0');
    const int fd = mkstemp(name.data());
    if (fd < 0) return Failed(folder);
    temp = name.data();
    std::string why;
    if (fchmod(fd, mode) != 0) why = Failed(temp);
    for (std::size_t done = 0; why.empty() && done < text.size();) {
        const ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) why = Failed(path);
        else done += static_cast<std::size_t>(n);
    }
    // Flushed before the rename, so that a crash cannot leave the name on a file whose text never
    // reached the disk.
    if (why.empty() && fsync(fd) != 0) why = Failed(path);
    if (close(fd) != 0 && why.empty()) why = Failed(path);
    if (why.empty() && rename(temp.c_str(), path.c_str()) != 0) why = Failed(path);
    if (!why.empty()) {
        unlink(temp.c_str());
        return why;
    }
    // The rename itself lasts once the folder is on disk; it has happened either way.
    if (const int dirFd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dirFd >= 0) {
        fsync(dirFd);
        close(dirFd);
    }
    return {};
}

}  // namespace forms::posix
