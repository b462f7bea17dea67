#include "main/linux/AddToXScreenSaver.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "main/linux/XScreenSaverPrograms.h"
#include "platform/posix/ReplaceFile.h"

namespace {

// Where Debian and most systems keep the daemon's defaults.
const char* const kSystemFiles[] = {"/etc/X11/app-defaults/XScreenSaver", "/usr/share/X11/app-defaults/XScreenSaver"};

struct Failure {
    std::string text;
};

std::string Quoted(const std::string& path) { return "\"" + path + "\""; }

std::string ErrnoText() { return std::strerror(errno); }

// The user's home, as $HOME names it (the daemon reads ~/.xscreensaver
// there too): an absolute path to a folder of the user's own.
std::string HomeFolder() {
    const char* env = std::getenv("HOME");
    if (!env || env[0] != '/') throw Failure{"HOME is not set to an absolute path: nothing changed"};
    const std::string home = env;
    struct stat st {};
    if (stat(home.c_str(), &st) != 0) throw Failure{"cannot use the home folder " + Quoted(home) + ": " + ErrnoText()};
    if (!S_ISDIR(st.st_mode) || st.st_uid != getuid())
        throw Failure{"the home folder " + Quoted(home) + " is not a folder of this user's: nothing changed"};
    return home;
}

// The file a name stands for: a link (kept by a dotfile manager, say) is
// followed, and the file it leads to must be this user's plain file.
struct UserFile {
    std::string path;  // where the text is written: the link's target
    bool exists = false;
    mode_t mode = 0644;
    std::string text;
};

UserFile ReadUserFile(const std::string& name) {
    UserFile file;
    struct stat st {};
    if (lstat(name.c_str(), &st) != 0) {
        if (errno != ENOENT) throw Failure{"cannot read " + Quoted(name) + ": " + ErrnoText()};
        file.path = name;
        return file;
    }
    std::string why;
    file.path = forms::posix::FileBehind(name, why);
    if (file.path.empty()) throw Failure{why};
    const int fd = open(file.path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) throw Failure{"cannot read " + Quoted(file.path) + ": " + ErrnoText()};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != getuid()) {
        close(fd);
        throw Failure{Quoted(file.path) + " is not a plain file of this user's: nothing changed"};
    }
    // The user's own word that it stays as it is (root could write it anyway).
    if ((st.st_mode & S_IWUSR) == 0) {
        close(fd);
        throw Failure{Quoted(file.path) + " is read-only: nothing changed"};
    }
    char buffer[65536];
    ssize_t n;
    while ((n = read(fd, buffer, sizeof buffer)) > 0) file.text.append(buffer, static_cast<std::size_t>(n));
    const bool failed = n < 0;
    close(fd);
    if (failed) throw Failure{"cannot read " + Quoted(file.path) + ": " + ErrnoText()};
    file.exists = true;
    file.mode = st.st_mode & 07777;
    return file;
}

std::optional<std::string> ReadSystemFile(std::string& used) {
    for (const char* path : kSystemFiles) {
        std::FILE* f = std::fopen(path, "r");
        if (!f) continue;
        std::string text;
        char buffer[65536];
        std::size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) text.append(buffer, n);
        std::fclose(f);
        used = path;
        return text;
    }
    return std::nullopt;
}

// Replaces `path` at once, never half-written (platform/posix/ReplaceFile.h).
void WriteFile(const std::string& path, const std::string& text, mode_t mode) {
    if (const std::string why = forms::posix::ReplaceFile(path, text, mode); !why.empty())
        throw Failure{"cannot write " + why};
}

// A backup must not replace anything but an older backup of the user's own.
void WriteBackup(const std::string& path, const UserFile& file) {
    struct stat st {};
    if (lstat(path.c_str(), &st) == 0 && (!S_ISREG(st.st_mode) || st.st_uid != getuid()))
        throw Failure{Quoted(path) + " is in the way of the backup and not a plain file of this user's: nothing changed"};
    WriteFile(path, file.text, file.mode);
}

}  // namespace

int AddToXScreenSaver() {
    try {
        const std::string name = HomeFolder() + "/.xscreensaver";
        UserFile file = ReadUserFile(name);
        std::string systemPath;
        const std::optional<std::string> system = ReadSystemFile(systemPath);
        const std::optional<ProgramsEdit> edit =
            AddVeltrane(file.exists ? std::optional<std::string>(file.text) : std::nullopt, system.value_or(""));
        if (!edit)
            throw Failure{system ? "the system's settings (" + systemPath + ") list no hacks: nothing changed"
                                 : "XScreenSaver is not installed (no " + std::string(kSystemFiles[0]) +
                                       "): nothing changed"};
        if (edit->change == ProgramsChange::AlreadyListed) {
            std::printf("%s lists Veltrane already: nothing changed.\n", Quoted(name).c_str());
            return std::fflush(stdout) == 0 ? 0 : 1;
        }
        // Beside the name the user knows, also when it is a link.
        const std::string backup = name + ".bak";
        if (file.exists) WriteBackup(backup, file);
        WriteFile(file.path, edit->text, file.mode);
        if (edit->change == ProgramsChange::Added)
            std::printf("Added \"%s\" to the programs list in %s; the old file is kept as %s.\n", kVeltraneEntry,
                        Quoted(file.path).c_str(), Quoted(backup).c_str());
        else if (file.exists)
            std::printf("Added the programs list of %s, with \"%s\", to %s; the old file is kept as %s.\n",
                        systemPath.c_str(), kVeltraneEntry, Quoted(file.path).c_str(), Quoted(backup).c_str());
        else
            std::printf("Made %s with the programs list of %s and \"%s\".\n", Quoted(file.path).c_str(),
                        systemPath.c_str(), kVeltraneEntry);
        std::printf("Choose Veltrane in xscreensaver-settings.\n");
        return std::fflush(stdout) == 0 ? 0 : 1;
    } catch (const Failure& failure) {
        std::fprintf(stderr, "veltrane: %s\n", failure.text.c_str());
        return 1;
    }
}
