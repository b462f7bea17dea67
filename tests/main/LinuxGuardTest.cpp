// The saver's guard on Linux: a lock on a file of the user's own.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "main/linux/Guard.h"

namespace fs = std::filesystem;

namespace {

// Exercises the saver's lock file in three stages: the path SaverGuardPlace derives from its
// strings, what TakeGuardFile does with a single path, and what TakeGuardAt does with a whole
// place, folder included. The fixtures give each test a fresh folder under /tmp and keep every
// descriptor from Take and TakeAt in fds_, so a lock stays held until the test closes it or
// TearDown does. Taking one path twice in the same process therefore stands for two savers.
struct PlaceCase {
    const char* runtime;
    const char* cache;
    const char* home;
    const char* folder;
    bool makeFolder;
};

// Absolute paths are tried in the order runtime, cache, home. The runtime folder is used as it
// stands, while the other two get a veltrane folder that may have to be made: cache
// /home/u/.xcache gives /home/u/.xcache/veltrane with makeFolder true. With no absolute path the
// folder is empty, which means no place at all.
TEST(LinuxGuard, PlaceIsTheRuntimeFolderOrAPrivateCacheFolderNeverTmp) {
    const PlaceCase cases[] = {
        {"/run/user/1000", "/c", "/home/u", "/run/user/1000", false},
        {nullptr, "/home/u/.xcache", "/home/u", "/home/u/.xcache/veltrane", true},
        {"", nullptr, "/home/u", "/home/u/.cache/veltrane", true},
        {"run/user/7", "cache", "/home/u", "/home/u/.cache/veltrane", true},  // relative paths are ignored
        {nullptr, nullptr, nullptr, "", false},
        {nullptr, nullptr, "home", "", false},
    };
    for (const PlaceCase& c : cases) {
        const TGuardPlace place = SaverGuardPlace(c.runtime, c.cache, c.home, nullptr);
        EXPECT_EQ(place.folder, c.folder) << (c.runtime ? c.runtime : "-") << " " << (c.cache ? c.cache : "-");
        EXPECT_EQ(place.makeFolder, c.makeFolder) << c.folder;
    }
    EXPECT_EQ(SaverGuardPlace("/run/user/5", nullptr, nullptr, nullptr).Path(), "/run/user/5/veltrane-saver.lock");
}

// One guard per user and display: every spelling of a display gives its one
// lock file, and another display (another number, another host) another.
TEST(LinuxGuard, EachDisplayHasALockOfItsOwn) {
    // The screen number and anything up to the last slash before the colon drop out, so :0.1 and
    // unix/:0 both end as :0. A name without a colon keeps its slash as an underscore, as wayland
    // 1/x shows, and an empty or null display adds nothing to the file name.
    const struct {
        const char* display;
        const char* file;
    } cases[] = {
        {":0", "veltrane-saver-:0.lock"},
        {":0.1", "veltrane-saver-:0.lock"},
        {"unix:0", "veltrane-saver-:0.lock"},
        {"unix/:0", "veltrane-saver-:0.lock"},
        {":1", "veltrane-saver-:1.lock"},
        {"localhost:10.0", "veltrane-saver-localhost:10.lock"},
        {"tcp/remote.example:10", "veltrane-saver-remote.example:10.lock"},
        {"/tmp/launch-x y/org.x:0", "veltrane-saver-org.x:0.lock"},
        {"a*b:3", "veltrane-saver-a_b:3.lock"},
        {"wayland-1", "veltrane-saver-wayland-1.lock"},
        {"wayland 1/x", "veltrane-saver-wayland_1_x.lock"},
        {"", "veltrane-saver.lock"},
        {nullptr, "veltrane-saver.lock"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SaverGuardPlace("/run/user/5", nullptr, nullptr, c.display).Path(), std::string("/run/user/5/") + c.file)
            << (c.display ? c.display : "(unset)");
}

class LinuxGuardFile : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the chosen name over the X's, so this has to be a writable array and not
        // a pointer to a literal.
        char pattern[] = "/tmp/veltrane-guard-test.XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        path_ = dir_ + "/veltrane-saver.lock";
    }
    void TearDown() override {
        // Entries of -1 are takes that failed or descriptors the test has closed itself.
        for (int fd : fds_)
            if (fd >= 0) close(fd);
        fs::remove_all(dir_);
    }
    // Checks on each take that a reason is given exactly when the result is Unavailable and a
    // descriptor exactly when it is Taken. The descriptor is stored even when it is -1, so an
    // index into fds_ is the number of the take, counted from 0.
    TGuardResult Take() {
        int fd = -1;
        std::string why;
        const TGuardResult result = TakeGuardFile(path_, fd, why);
        EXPECT_EQ(why.empty(), result != TGuardResult::Unavailable) << why;
        lastWhy_ = why;
        EXPECT_EQ(fd >= 0, result == TGuardResult::Taken);
        fds_.push_back(fd);
        return result;
    }

    std::string dir_, path_, lastWhy_;
    std::vector<int> fds_;
};

TEST_F(LinuxGuardFile, SecondTakerFindsItHeldUntilTheFirstLetsGo) {
    EXPECT_EQ(Take(), TGuardResult::Taken);
    struct stat st {};
    ASSERT_EQ(stat(path_.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // The second open comes from the same process and must still be refused. A per-process fcntl
    // record lock would let it through.
    EXPECT_EQ(Take(), TGuardResult::AnotherSaver);
    close(fds_[0]);
    // The next take may well be given the same descriptor number, and without this reset TearDown
    // would close that number twice.
    fds_[0] = -1;
    EXPECT_EQ(Take(), TGuardResult::Taken);
}

TEST_F(LinuxGuardFile, ReleasedWhenTheHolderIsKilled) {
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    // The child takes the lock after the fork, so the parent holds no copy of the locked
    // descriptor that could keep the lock alive.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        int fd = -1;
        std::string why;
        // The outcome goes to the parent as one letter through the pipe, because a test failure
        // recorded in the child would be lost with it.
        const char result = TakeGuardFile(path_, fd, why) == TGuardResult::Taken ? 'T' : 'F';
        (void)!write(ready[1], &result, 1);
        // Keeps the child alive with the lock held until the SIGKILL, which leaves it no chance to
        // clean up.
        pause();
        _exit(0);
    }
    // With the parent's write end closed, read returns 0 if the child dies early, instead of
    // waiting for ever.
    close(ready[1]);
    char result = 0;
    ASSERT_EQ(read(ready[0], &result, 1), 1);
    close(ready[0]);
    EXPECT_EQ(result, 'T');
    EXPECT_EQ(Take(), TGuardResult::AnotherSaver);
    kill(child, SIGKILL);
    int status = 0;
    // kill only sends the signal. Once waitpid returns, the child has ended and the kernel has
    // closed its descriptors, so the next take cannot race with it.
    waitpid(child, &status, 0);
    EXPECT_EQ(Take(), TGuardResult::Taken);
}

TEST_F(LinuxGuardFile, RefusesWhatIsNotAPlainFileOfOurOwn) {
    // A link, even to a file of ours, is never followed.
    const std::string target = dir_ + "/target";
    // The target does not exist yet, so finding it afterwards would show that the lock file had
    // been created through the link.
    ASSERT_EQ(symlink(target.c_str(), path_.c_str()), 0);
    EXPECT_EQ(Take(), TGuardResult::Unavailable);
    EXPECT_EQ(lastWhy_, path_ + " is a symbolic link");
    EXPECT_FALSE(fs::exists(target));

    fs::remove(path_);
    fs::create_directory(path_);
    EXPECT_EQ(Take(), TGuardResult::Unavailable);

    fs::remove(path_);
    // Opening a FIFO can block until the other end is opened, so this case also needs the take to
    // return at all.
    ASSERT_EQ(mkfifo(path_.c_str(), 0600), 0);
    EXPECT_EQ(Take(), TGuardResult::Unavailable);
}

TEST_F(LinuxGuardFile, AnotherUsersFileCannotBlockOurs) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to make a file of another user";
    const int fd = open(path_.c_str(), O_CREAT | O_RDWR, 0666);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(fchown(fd, 12345, 12345), 0);
    // The mode given to open is cut by the umask, so it is set again here. The file is then open
    // to everyone, and its owner is the reason left to refuse it.
    ASSERT_EQ(fchmod(fd, 0666), 0);
    close(fd);
    // Not "another saver": the saver runs without the guard.
    EXPECT_EQ(Take(), TGuardResult::Unavailable);
    EXPECT_EQ(lastWhy_, path_ + " belongs to another user");
}

// The whole guard from a place: the private folder is made as needed, and
// every way it can fail is one line on the error stream and no lock.
class LinuxGuardPlace : public LinuxGuardFile {
protected:
    // Keeps the descriptor in fds_ as Take does, and replaces said with what this one call wrote,
    // so it can be reused from call to call.
    TGuardResult TakeAt(const TGuardPlace& place, std::string& said) {
        std::ostringstream err;
        int fd = -1;
        const TGuardResult result = TakeGuardAt(place, fd, err);
        fds_.push_back(fd);
        said = err.str();
        return result;
    }
    // Expects Unavailable with exactly one line naming `reason`.
    void ExpectRefused(const TGuardPlace& place, const std::string& reason) {
        std::string said;
        EXPECT_EQ(TakeAt(place, said), TGuardResult::Unavailable) << reason;
        EXPECT_NE(said.find(reason), std::string::npos) << said;
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
        EXPECT_EQ(said.rfind("veltrane: ", 0), 0u) << said;
    }
};

TEST_F(LinuxGuardPlace, MakesAPrivateCacheFolderAndGuardsInIt) {
    // The test folder plays the home folder, so both .cache and the veltrane folder in it are
    // missing and have to be made.
    const TGuardPlace place = SaverGuardPlace(nullptr, nullptr, dir_.c_str(), nullptr);
    std::string said;
    ASSERT_EQ(TakeAt(place, said), TGuardResult::Taken) << said;
    EXPECT_EQ(said, "");
    for (const std::string& folder : {dir_ + "/.cache", dir_ + "/.cache/veltrane"}) {
        struct stat st {};
        // lstat looks at the entry itself, so a link to a folder would not pass for a folder.
        ASSERT_EQ(lstat(folder.c_str(), &st), 0) << folder;
        EXPECT_TRUE(S_ISDIR(st.st_mode));
        EXPECT_EQ(st.st_mode & 0777, 0700u) << folder;
    }
    EXPECT_TRUE(fs::is_regular_file(dir_ + "/.cache/veltrane/veltrane-saver.lock"));
    // The folders exist by now, so this also shows that a folder made by an earlier take is
    // accepted again.
    EXPECT_EQ(TakeAt(place, said), TGuardResult::AnotherSaver);
    EXPECT_EQ(said, "") << "a second saver ends without a word";
}

TEST_F(LinuxGuardPlace, RefusesAFolderThatOthersCouldPlantOrWriteTo) {
    const std::string cache = dir_ + "/cache";
    fs::create_directory(cache);
    const TGuardPlace place = SaverGuardPlace(nullptr, cache.c_str(), nullptr, nullptr);

    // The link leads to an existing folder of our own, so only its being a link can get it
    // refused.
    ASSERT_EQ(symlink(dir_.c_str(), place.folder.c_str()), 0);
    ExpectRefused(place, place.folder + " is a symbolic link");
    EXPECT_FALSE(fs::exists(dir_ + "/veltrane-saver.lock")) << "the link was followed";

    // Removes the link itself and leaves the folder it points to alone.
    fs::remove(place.folder);
    ASSERT_EQ(mkdir(place.folder.c_str(), 0777), 0);
    // mkdir's mode is subject to the umask: with 022 the folder would come out as 0755 and not be
    // writable by others.
    ASSERT_EQ(chmod(place.folder.c_str(), 0777), 0);
    ExpectRefused(place, place.folder + " may be written by other users");

    fs::remove(place.folder);
    std::ofstream(place.folder) << "x";
    ExpectRefused(place, place.folder + " is not a folder");

    if (geteuid() == 0) {
        fs::remove(place.folder);
        ASSERT_EQ(mkdir(place.folder.c_str(), 0700), 0);
        ASSERT_EQ(chown(place.folder.c_str(), 12345, 12345), 0);
        ExpectRefused(place, place.folder + " belongs to another user");
    }
}

TEST_F(LinuxGuardPlace, WithNoGuardPossibleTheSaverRunsAndSaysSo) {
    ExpectRefused(TGuardPlace{}, "no runtime, cache or home folder is known");
    // Here the folder above the cache is missing as well. The earlier test had .cache made inside
    // an existing home, but a longer missing path ends in a refusal.
    ExpectRefused(SaverGuardPlace(nullptr, (dir_ + "/missing/cache").c_str(), nullptr, nullptr),
                  "cannot create " + dir_ + "/missing/cache");
    // A lock file planted as a link in the runtime folder.
    ASSERT_EQ(symlink((dir_ + "/elsewhere").c_str(), path_.c_str()), 0);
    // With dir_ as the runtime folder and no display, the lock file's path is exactly path_, where
    // the link was put.
    ExpectRefused(SaverGuardPlace(dir_.c_str(), nullptr, nullptr, nullptr), path_ + " is a symbolic link");
}

}  // namespace
