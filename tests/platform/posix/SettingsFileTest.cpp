// The settings file on disk: where it is, reading it without failing, and
// rewriting it so that a failed write leaves the old file.
#include "platform/posix/SettingsFile.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/tools/TempDir.h"

namespace {

namespace fs = std::filesystem;
using forms::TSaverSettings;
using forms::posix::LoadSettingsFile;
using forms::posix::SettingsFilePath;
using forms::posix::StoreSettingsFile;

std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void Write(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

TSaverSettings Animate(bool on) {
    TSaverSettings s;
    s.animateEveryMonitor = on;
    return s;
}

TEST(SettingsFile, PathFollowsTheBaseDirectoryRules) {
    EXPECT_EQ(SettingsFilePath("/cfg", "/home/u"), "/cfg/veltrane/veltrane.conf");
    EXPECT_EQ(SettingsFilePath(nullptr, "/home/u"), "/home/u/.config/veltrane/veltrane.conf");
    EXPECT_EQ(SettingsFilePath("", "/home/u"), "/home/u/.config/veltrane/veltrane.conf");
    EXPECT_EQ(SettingsFilePath("relative/cfg", "/home/u"), "/home/u/.config/veltrane/veltrane.conf");
    // Without HOME the account's home folder.
    const std::string fallback = SettingsFilePath(nullptr, nullptr);
    EXPECT_EQ(fallback.rfind('/', 0), 0u) << fallback;
    EXPECT_NE(fallback.find("/.config/veltrane/veltrane.conf"), std::string::npos);
}

TEST(SettingsFile, StoresIntoAFreshPrivateFolderAndReadsBack) {
    TempDir dir;
    const fs::path file = dir.path / "cfg" / "veltrane" / "veltrane.conf";
    std::ostringstream warnings;
    EXPECT_FALSE(LoadSettingsFile(file.string(), warnings).animateEveryMonitor);
    EXPECT_EQ(warnings.str(), "") << "a missing file is the usual case";

    for (bool on : {true, false, true}) {
        ASSERT_EQ(StoreSettingsFile(file.string(), Animate(on)), "");
        EXPECT_EQ(LoadSettingsFile(file.string(), warnings).animateEveryMonitor, on);
    }
    EXPECT_EQ(Read(file), "animate-every-monitor=true\n");
    EXPECT_EQ(warnings.str(), "");
    struct stat st {};
    ASSERT_EQ(stat(file.parent_path().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"cfg"});
    EXPECT_EQ(fs::directory_iterator(file.parent_path())->path().filename(), "veltrane.conf") << "no temporary left";
}

TEST(SettingsFile, RewriteKeepsOtherLinesAndTheFileMode) {
    TempDir dir;
    const fs::path file = dir.path / "veltrane.conf";
    Write(file, "# mine\nbrightness=7\nanimate-every-monitor=false\nlater=1\n");
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ASSERT_EQ(StoreSettingsFile(file.string(), Animate(true)), "");
    EXPECT_EQ(Read(file), "# mine\nbrightness=7\nanimate-every-monitor=true\nlater=1\n");
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"veltrane.conf"});
}

// Each line is read on its own: a line that is not a well-formed key=value
// gets one warning naming it and is skipped; every valid line counts. Only
// the first 64 KB of the file are read, with one warning when there is more:
// a huge file costs the saver neither time nor memory, and the dialog does
// not rewrite it (its other lines would be lost).
TEST(SettingsFile, EachLineCountsOnItsOwnWithinTheFirst64KB) {
    using namespace std::string_literals;
    const std::size_t kBound = 64 * 1024;
    const struct {
        const char* name;
        std::string text;
        bool animate;
        std::vector<std::string> warned;  // what each warning names after the path, in order
    } cases[] = {
        {"a stray word before", "stray\nanimate-every-monitor=true\n", true, {", line 1:"}},
        {"a stray word after", "animate-every-monitor=true\nstray\n", true, {", line 2:"}},
        {"NUL bytes", "\0\0\0\nanimate-every-monitor=true\n\0\n"s, true, {", line 1:", ", line 3:"}},
        {"a bad value, then a good one", "animate-every-monitor=maybe\nanimate-every-monitor=true\n", true, {", line 1:"}},
        {"a good value, then a bad one", "animate-every-monitor=true\nanimate-every-monitor=maybe\n", true, {", line 2:"}},
        {"a value with a NUL", "animate-every-monitor=true\0\n"s, false, {", line 1:"}},
        {"nothing but bad lines", "x\ny\n", false, {", line 1:", ", line 2:"}},
        {"the setting first, then a large comment", "animate-every-monitor=true\n#" + std::string(4 << 20, 'x') + "\n",
         true, {" is larger than 64 KB"}},
        {"the setting beyond the bound", "#" + std::string(kBound, 'x') + "\nanimate-every-monitor=true\n", false,
         {" is larger than 64 KB"}},
        {"the setting cut by the bound", std::string(kBound - 22, '\n') + "animate-every-monitor=true\n", false,
         {" is larger than 64 KB"}},
        {"exactly the bound", std::string(kBound - 27, '\n') + "animate-every-monitor=true\n", true, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const fs::path file = dir.path / "veltrane.conf";
        Write(file, c.text);
        std::ostringstream warnings;
        EXPECT_EQ(LoadSettingsFile(file.string(), warnings).animateEveryMonitor, c.animate);
        std::istringstream said(warnings.str());
        std::vector<std::string> lines;
        for (std::string line; std::getline(said, line);) lines.push_back(line);
        ASSERT_EQ(lines.size(), c.warned.size()) << warnings.str();
        for (std::size_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(lines[i].rfind("veltrane: " + file.string() + c.warned[i], 0), 0u) << lines[i];
            EXPECT_EQ(lines[i].find('\0'), std::string::npos) << "a NUL byte went to the terminal";
        }
        EXPECT_EQ(Read(file), c.text) << "reading never changes the file";
        const bool tooLarge = c.text.size() > kBound;
        const std::string stored = StoreSettingsFile(file.string(), Animate(!c.animate));
        EXPECT_EQ(stored.empty(), !tooLarge) << stored;
        if (tooLarge) {
            EXPECT_EQ(Read(file), c.text);
        }
    }
}

// A settings file kept as a link (a dotfiles folder, say) stays a link: the
// new text goes to the file it leads to, in that file's folder.
TEST(SettingsFile, ALinkIsWrittenThroughAndStaysALink) {
    TempDir dir;
    const fs::path target = dir.path / "dotfiles" / "veltrane.conf";
    Write(target, "# mine\nanimate-every-monitor=false\n");
    const fs::path file = dir.path / "cfg" / "veltrane" / "veltrane.conf";
    fs::create_directories(file.parent_path());
    fs::create_symlink("../../dotfiles/veltrane.conf", file);
    ASSERT_EQ(StoreSettingsFile(file.string(), Animate(true)), "");
    EXPECT_TRUE(fs::is_symlink(file));
    EXPECT_EQ(fs::read_symlink(file), "../../dotfiles/veltrane.conf");
    EXPECT_EQ(Read(target), "# mine\nanimate-every-monitor=true\n");
    EXPECT_EQ(dir.Names(), (std::vector<std::string>{"cfg", "dotfiles"}));
    EXPECT_EQ(fs::directory_iterator(target.parent_path())->path().filename(), "veltrane.conf") << "no temporary left";
    std::ostringstream warnings;
    EXPECT_TRUE(LoadSettingsFile(file.string(), warnings).animateEveryMonitor);
}

// A folder or a pipe where the file should be: the defaults at once (a pipe
// without a writer would otherwise hold the reader forever), one warning, and
// nothing replaced.
TEST(SettingsFile, UnreadableFileGivesTheDefaultsAndIsNotReplaced) {
    for (const char* kind : {"folder", "pipe"}) {
        SCOPED_TRACE(kind);
        TempDir dir;
        const fs::path file = dir.path / "veltrane.conf";
        if (std::string(kind) == "folder") {
            fs::create_directories(file / "inside");
        } else {
            ASSERT_EQ(mkfifo(file.c_str(), 0600), 0);
        }
        std::ostringstream warnings;
        EXPECT_FALSE(LoadSettingsFile(file.string(), warnings).animateEveryMonitor);
        EXPECT_NE(warnings.str().find(file.string()), std::string::npos);
        EXPECT_NE(StoreSettingsFile(file.string(), Animate(true)).find(file.string() + ": "), std::string::npos);
        EXPECT_EQ(fs::status(file).type(), std::string(kind) == "folder" ? fs::file_type::directory : fs::file_type::fifo);
        EXPECT_EQ(dir.Names(), std::vector<std::string>{"veltrane.conf"});
    }
}

TEST(SettingsFile, FailedWriteLeavesTheOldFileAndNoTemporary) {
    TempDir dir;
    const fs::path file = dir.path / "veltrane.conf";
    const std::string text = "# a long comment that a truncating write would lose\nanimate-every-monitor=false\n";
    Write(file, text);
    // In a child whose files may not grow at all every write fails, as on a
    // full disk (also for root, whom permissions do not stop).
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit none{0, 0};
        setrlimit(RLIMIT_FSIZE, &none);
        _exit(StoreSettingsFile(file.string(), Animate(true)) == file.string() + ": File too large" ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the store must report the failure with the file and the reason";
    EXPECT_EQ(Read(file), text);
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"veltrane.conf"});
}

}  // namespace
