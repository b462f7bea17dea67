// What start-up reads of the environment: the backend, the engine's path and
// the frame cache's budget, each read once and handed on.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>
#include <string>

#include "engine/FrameCache.h"
#include "engine/Paths.h"
#include "main/Environment.h"

namespace {

TProgramEnvironment Read(const std::map<std::string, std::string>& variables, std::string& warnings) {
    std::ostringstream out;
    const TProgramEnvironment env = ReadProgramEnvironment(
        [&](const char* name) {
            auto it = variables.find(name);
            return it == variables.end() ? nullptr : it->second.c_str();
        },
        out);
    warnings = out.str();
    return env;
}

// VELTRANE_CACHE is read by the rules of veltrane-render's --cache; what
// they refuse leaves the default and one line that names the value.
TEST(ProgramEnvironment, CacheBudgetOrTheDefaultWithAWarning) {
    const std::size_t kDefault = engine::FrameCache::kDefaultBudget;
    const struct {
        const char* value;  // nullptr: unset
        std::size_t budget;
        bool warns;
    } cases[] = {
        {nullptr, kDefault, false}, {"on", kDefault, false},  {"off", 0, false},   {"16M", std::size_t{16} << 20, false},
        {"maybe", kDefault, true},  {"-1M", kDefault, true}, {"", kDefault, true},
    };
    for (const auto& c : cases) {
        std::map<std::string, std::string> variables;
        if (c.value) variables["VELTRANE_CACHE"] = c.value;
        std::string warnings;
        EXPECT_EQ(Read(variables, warnings).cacheBudget, c.budget) << (c.value ? c.value : "(unset)");
        if (c.warns) {
            EXPECT_NE(warnings.find(std::string("VELTRANE_CACHE=\"") + c.value + "\""), std::string::npos) << warnings;
            EXPECT_EQ(std::count(warnings.begin(), warnings.end(), '\n'), 1) << warnings;
        } else {
            EXPECT_EQ(warnings, "");
        }
    }
}

TEST(ProgramEnvironment, BackendAsNamed) {
    std::string warnings;
    EXPECT_EQ(Read({}, warnings).backend, "");
    EXPECT_EQ(Read({{"VELTRANE_BACKEND", "x11"}}, warnings).backend, "x11");
    EXPECT_EQ(warnings, "");
}

// VELTRANE_ENGINE picks the path; a name the engine does not know keeps the
// fastest.
TEST(ProgramEnvironment, EnginePathOrTheFastest) {
    const std::string best = engine::AvailableEnginePaths().back();
    const struct {
        const char* value;
        std::string path;
    } cases[] = {{"reference", "reference"}, {"sse2", "sse2"}, {"fast", best}, {"", best}, {"no-such-path", best}};
    for (const auto& c : cases) {
        engine::SelectEnginePath("fast");
        std::string warnings;
        ApplyEnginePath(Read({{"VELTRANE_ENGINE", c.value}}, warnings));
        EXPECT_EQ(engine::ActiveEnginePath(), c.path) << c.value;
    }
    engine::SelectEnginePath("fast");
}

}  // namespace
