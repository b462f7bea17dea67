// Choosing the engine path and the number of threads.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/Paths.h"

using namespace engine;

namespace {

// Path and thread count are set through free functions and outlast a test, so TearDown resets both
// and no test inherits another's choice.
class Paths : public ::testing::Test {
protected:
    void TearDown() override {
        SelectEnginePath("fast");
        SetEngineThreads(0);
    }
};

TEST_F(Paths, EveryListedPathCanBeChosenAndFastIsTheLastOne) {
    const std::vector<std::string> paths = AvailableEnginePaths();
    // Stops the test here if the list is shorter, since the next lines index entries 0 and 1.
    ASSERT_GE(paths.size(), 2u);
    EXPECT_EQ(paths[0], "reference");
    EXPECT_EQ(paths[1], "sse2");
    for (const std::string& p : paths) {
        EXPECT_TRUE(SelectEnginePath(p)) << p;
        EXPECT_EQ(ActiveEnginePath(), p);
    }
    EXPECT_TRUE(SelectEnginePath("fast"));
    // "fast" is an alias: the active name reported is the last listed path.
    EXPECT_EQ(ActiveEnginePath(), paths.back());
}

TEST_F(Paths, UnknownNamesAreRefusedAndChangeNothing) {
    ASSERT_TRUE(SelectEnginePath("sse2"));
    // Near misses: wrong case, a trailing space, and "fastest", which merely begins with "fast".
    for (const char* name : {"", "SSE2", "avx", "avx512 ", "fastest"}) {
        EXPECT_FALSE(SelectEnginePath(name)) << name;
        EXPECT_EQ(ActiveEnginePath(), "sse2");
    }
}

TEST_F(Paths, ZeroThreadsMeansOnePerProcessor) {
    SetEngineThreads(3);
    EXPECT_EQ(EngineThreads(), 3);
    SetEngineThreads(0);
    // The processor count varies by machine, so only the lower bound is checked.
    EXPECT_GE(EngineThreads(), 1);
    SetEngineThreads(-2);
    EXPECT_GE(EngineThreads(), 1);
}

}  // namespace
