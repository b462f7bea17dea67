// The saver's guard on Linux when the system cannot tell what the guard file
// is (fstat fails, made to here through the linker's --wrap): the guard is
// not taken, and the reason says so, not that the file is of the wrong kind.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "main/linux/Guard.h"

namespace {
bool failStat = false;
}  // namespace

extern "C" int __real_fstat(int fd, struct stat* st);
extern "C" int __wrap_fstat(int fd, struct stat* st) {
    if (failStat) {
        errno = EIO;
        return -1;
    }
    return __real_fstat(fd, st);
}

namespace {

TEST(LinuxGuardFile, AFileThatCannotBeExaminedIsSaidSo) {
    char pattern[] = "/tmp/veltrane-guard-test.XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string path = std::string(pattern) + "/veltrane-saver.lock";
    int fd = -1;
    std::string why;
    failStat = true;
    const TGuardResult result = TakeGuardFile(path, fd, why);
    failStat = false;
    std::filesystem::remove_all(pattern);
    EXPECT_EQ(result, TGuardResult::Unavailable);
    EXPECT_EQ(fd, -1);
    EXPECT_EQ(why, "cannot examine " + path + ": " + std::strerror(EIO));
}

}  // namespace
