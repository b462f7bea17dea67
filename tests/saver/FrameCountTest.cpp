// The frame counter that lets a measurement read the frame rate from outside.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "saver/FrameCount.h"
#include "saver/MForm_unit.h"
#include "tests/fakes/FakeForm.h"

namespace {

// An empty value takes the variable away altogether. _putenv_s removes a variable given an empty
// string, but setenv would keep it with an empty value, hence the separate unsetenv branch.
void SetVariable(const std::string& value) {
#ifdef _WIN32
    _putenv_s(kFrameCountVariable, value.c_str());
#else
    if (value.empty())
        unsetenv(kFrameCountVariable);
    else
        setenv(kFrameCountVariable, value.c_str(), 1);
#endif
}

// A file that cannot be opened reads as an empty string, so a count that was never written shows
// up as a mismatch against "3\n".
std::string ReadAll(const std::string& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class FrameCount : public ::testing::Test {
protected:
    // The test's own name in the path keeps the tests from reading each other's files. The form's
    // state is global and outlives a test, so it is put back before each one.
    void SetUp() override {
        path = ::testing::TempDir() + "veltrane-frames-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".txt";
        std::remove(path.c_str());
        MoveEventsToIgnore = 10;
        FrameBitmap.reset();
        FramesShown = 0;
    }
    void TearDown() override {
        SetVariable("");
        std::remove(path.c_str());
        FrameBitmap.reset();
    }
    std::string path;
};

// Three ticks show three frames and the first key writes the count. The fourth tick comes after
// that close request, so it must not turn the 3 into a 4.
TEST_F(FrameCount, TheClosingSaverWritesTheFramesItShowed) {
    SetVariable(path);
    fakes::FakeSystem system(16, 12);
    TMForm mform(system);
    fakes::FakeForm form(mform);
    for (int i = 0; i < 3; ++i) form.Tick("MTimer");
    form.KeyPress('a');
    form.Tick("MTimer");
    form.KeyPress('b');  // a second close request does not write again
    EXPECT_EQ(ReadAll(path), "3\n");
}

TEST_F(FrameCount, NothingIsWrittenWithoutTheVariable) {
    SetVariable("");
    EXPECT_FALSE(WriteFrameCount(7));
    EXPECT_FALSE(std::ifstream(path).good());
}

TEST_F(FrameCount, AnUnwritablePathIsNoError) {
    SetVariable(path + "/no/such/folder/frames.txt");
    EXPECT_FALSE(WriteFrameCount(7));
}

}  // namespace
