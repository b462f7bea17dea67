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
        ASSERT_TRUE(StoreSettingsFile(file.string(), Animate(on)));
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
    ASSERT_TRUE(StoreSettingsFile(file.string(), Animate(true)));
    EXPECT_EQ(Read(file), "# mine\nbrightness=7\nanimate-every-monitor=true\nlater=1\n");
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"veltrane.conf"});
}

TEST(SettingsFile, MalformedFileGivesOneWarningTheDefaultsAndStaysAsItIs) {
    TempDir dir;
    const fs::path file = dir.path / "veltrane.conf";
    const std::string text = "animate-every-monitor=true\nanimate-every-monitor=maybe\n";
    Write(file, text);
    std::ostringstream warnings;
    EXPECT_FALSE(LoadSettingsFile(file.string(), warnings).animateEveryMonitor);
    const std::string said = warnings.str();
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(said.find(file.string()), std::string::npos) << said;
    EXPECT_NE(said.find("line 2"), std::string::npos) << said;
    EXPECT_EQ(Read(file), text);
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
        EXPECT_FALSE(StoreSettingsFile(file.string(), Animate(true)));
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
        _exit(StoreSettingsFile(file.string(), Animate(true)) ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the store must report the failure";
    EXPECT_EQ(Read(file), text);
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"veltrane.conf"});
}

}  // namespace
