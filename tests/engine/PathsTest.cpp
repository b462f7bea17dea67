// Choosing the engine path and the number of threads.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/Paths.h"

using namespace engine;

namespace {

class Paths : public ::testing::Test {
protected:
    void TearDown() override {
        SelectEnginePath("fast");
        SetEngineThreads(0);
    }
};

TEST_F(Paths, EveryListedPathCanBeChosenAndFastIsTheLastOne) {
    const std::vector<std::string> paths = AvailableEnginePaths();
    ASSERT_GE(paths.size(), 2u);
    EXPECT_EQ(paths[0], "reference");
    EXPECT_EQ(paths[1], "sse2");
    for (const std::string& p : paths) {
        EXPECT_TRUE(SelectEnginePath(p)) << p;
        EXPECT_EQ(ActiveEnginePath(), p);
    }
    EXPECT_TRUE(SelectEnginePath("fast"));
    EXPECT_EQ(ActiveEnginePath(), paths.back());
}

TEST_F(Paths, UnknownNamesAreRefusedAndChangeNothing) {
    ASSERT_TRUE(SelectEnginePath("sse2"));
    for (const char* name : {"", "SSE2", "avx", "avx512 ", "fastest"}) {
        EXPECT_FALSE(SelectEnginePath(name)) << name;
        EXPECT_EQ(ActiveEnginePath(), "sse2");
    }
}

TEST_F(Paths, ZeroThreadsMeansOnePerProcessor) {
    SetEngineThreads(3);
    EXPECT_EQ(EngineThreads(), 3);
    SetEngineThreads(0);
    EXPECT_GE(EngineThreads(), 1);
    SetEngineThreads(-2);
    EXPECT_GE(EngineThreads(), 1);
}

void SetEnvironment(const char* name, const char* value) {
#ifdef _WIN32
    _putenv_s(name, value);
#else
    setenv(name, value, 1);
#endif
}

// The first choice comes from VELTRANE_ENGINE, so each case runs in a fresh
// process: exit code 0 when the path that runs is the expected one.
class EnvironmentChoice : public ::testing::TestWithParam<std::pair<std::string, std::string>> {};

TEST_P(EnvironmentChoice, FirstPathComesFromTheEnvironment) {
    ::testing::FLAGS_gtest_death_test_style = "threadsafe";
    const auto [value, expected] = GetParam();
    SetEnvironment("VELTRANE_ENGINE", value.c_str());
    EXPECT_EXIT(std::exit(ActiveEnginePath() == (expected == "best" ? AvailableEnginePaths().back() : expected)
                              ? 0
                              : 1),
                ::testing::ExitedWithCode(0), "")
        << "VELTRANE_ENGINE=" << value;
}

INSTANTIATE_TEST_SUITE_P(Values, EnvironmentChoice,
                         ::testing::Values(std::make_pair("reference", "reference"), std::make_pair("sse2", "sse2"),
                                           std::make_pair("fast", "best"), std::make_pair("", "best"),
                                           std::make_pair("no-such-path", "best")),
                         [](const auto& info) {
                             std::string name = info.param.first.empty() ? "empty" : info.param.first;
                             for (char& ch : name)
                                 if (ch == '-') ch = '_';
                             return name;
                         });

}  // namespace
