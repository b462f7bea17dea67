// The saver's guard on Linux: a lock on a file of the user's own.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "main/linux/Guard.h"

namespace fs = std::filesystem;

namespace {

TEST(LinuxGuard, PathIsInTheRuntimeFolderOrPerUserInTmp) {
    EXPECT_EQ(SaverGuardPath("/run/user/1000", 1000), "/run/user/1000/veltrane-saver.lock");
    EXPECT_EQ(SaverGuardPath(nullptr, 1000), "/tmp/veltrane-saver-1000.lock");
    EXPECT_EQ(SaverGuardPath("", 0), "/tmp/veltrane-saver-0.lock");
    EXPECT_EQ(SaverGuardPath("run/user/7", 7), "/tmp/veltrane-saver-7.lock");  // not absolute: ignored
}

class LinuxGuardFile : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/veltrane-guard-test.XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        path_ = dir_ + "/veltrane-saver.lock";
    }
    void TearDown() override {
        for (int fd : fds_)
            if (fd >= 0) close(fd);
        fs::remove_all(dir_);
    }
    TGuardResult Take() {
        int fd = -1;
        const TGuardResult result = TakeGuardFile(path_, fd);
        EXPECT_EQ(fd >= 0, result == TGuardResult::Taken);
        fds_.push_back(fd);
        return result;
    }

    std::string dir_, path_;
    std::vector<int> fds_;
};

TEST_F(LinuxGuardFile, SecondTakerFindsItHeldUntilTheFirstLetsGo) {
    EXPECT_EQ(Take(), TGuardResult::Taken);
    struct stat st {};
    ASSERT_EQ(stat(path_.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(Take(), TGuardResult::AnotherSaver);
    close(fds_[0]);
    fds_[0] = -1;
    EXPECT_EQ(Take(), TGuardResult::Taken);
}

TEST_F(LinuxGuardFile, ReleasedWhenTheHolderIsKilled) {
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        int fd = -1;
        const char result = TakeGuardFile(path_, fd) == TGuardResult::Taken ? 'T' : 'F';
        (void)!write(ready[1], &result, 1);
        pause();
        _exit(0);
    }
    close(ready[1]);
    char result = 0;
    ASSERT_EQ(read(ready[0], &result, 1), 1);
    close(ready[0]);
    EXPECT_EQ(result, 'T');
    EXPECT_EQ(Take(), TGuardResult::AnotherSaver);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_EQ(Take(), TGuardResult::Taken);
}

TEST_F(LinuxGuardFile, RefusesWhatIsNotAPlainFileOfOurOwn) {
    // A link, even to a file of ours, is never followed.
    const std::string target = dir_ + "/target";
    ASSERT_EQ(symlink(target.c_str(), path_.c_str()), 0);
    EXPECT_EQ(Take(), TGuardResult::Unavailable);
    EXPECT_FALSE(fs::exists(target));

    fs::remove(path_);
    fs::create_directory(path_);
    EXPECT_EQ(Take(), TGuardResult::Unavailable);

    fs::remove(path_);
    ASSERT_EQ(mkfifo(path_.c_str(), 0600), 0);
    EXPECT_EQ(Take(), TGuardResult::Unavailable);
}

TEST_F(LinuxGuardFile, AnotherUsersFileCannotBlockOurs) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to make a file of another user";
    const int fd = open(path_.c_str(), O_CREAT | O_RDWR, 0666);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(fchown(fd, 12345, 12345), 0);
    ASSERT_EQ(fchmod(fd, 0666), 0);
    close(fd);
    // Not "another saver": the saver runs without the guard.
    EXPECT_EQ(Take(), TGuardResult::Unavailable);
}

}  // namespace
