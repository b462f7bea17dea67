// veltrane-render killed by SIGINT or SIGTERM leaves no temporary file: not
// while it renders (nothing is open yet) and not while it writes a frame.
#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "TempDir.h"

extern char** environ;

namespace {

bool HasTemporary(const TempDir& dir) {
    for (const std::string& name : dir.Names())
        if (name.size() > 5 && name.compare(name.size() - 5, 5, ".part") == 0) return true;
    return false;
}

struct InterruptCase {
    int signal;
    bool whileWriting;  // wait for the temporary file to appear first
};

// Starts the program on large PNG frames (their encoding takes long enough
// to be caught at it), sends the signal and returns its wait status.
int RunAndInterrupt(const TempDir& out, const InterruptCase& c, bool& sawTemporary) {
    const std::string pattern = (out.path / "f%03d.png").string();
    std::vector<std::string> args = {VELTRANE_RENDER_EXE, "--size", "3000x3000", "--frames", "1-50", "--output",
                                     pattern};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;

    int status = 0;
    sawTemporary = false;
    if (c.whileWriting) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        while (!(sawTemporary = HasTemporary(out)) && std::chrono::steady_clock::now() < deadline) {
            if (waitpid(pid, &status, WNOHANG) == pid) return status;  // ended on its own: a failure
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    } else {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
    }
    kill(pid, c.signal);
    waitpid(pid, &status, 0);
    return status;
}

TEST(RenderInterrupt, LeavesNoTemporaryFile) {
    const InterruptCase cases[] = {{SIGTERM, false}, {SIGINT, false}, {SIGTERM, true}, {SIGINT, true}};
    for (const InterruptCase& c : cases) {
        SCOPED_TRACE(std::string(strsignal(c.signal)) + (c.whileWriting ? " while writing" : " while rendering"));
        TempDir out;
        bool sawTemporary = false;
        const int status = RunAndInterrupt(out, c, sawTemporary);
        if (c.whileWriting) {
            EXPECT_TRUE(sawTemporary) << "never saw a frame being written";
        }
        ASSERT_TRUE(WIFSIGNALED(status)) << "status " << status;
        EXPECT_EQ(WTERMSIG(status), c.signal) << "the program ends by the signal it was sent";
        EXPECT_FALSE(HasTemporary(out));
        for (const std::string& name : out.Names()) EXPECT_EQ(name.size(), 8u) << "unexpected file " << name;
    }
}

}  // namespace
