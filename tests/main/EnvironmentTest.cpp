// What start-up reads of the environment: the backend, the engine's path and
// the frame cache's budget, each read once and handed on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/FrameCache.h"
#include "engine/Paths.h"
#include "main/Environment.h"

namespace {

TProgramEnvironment Read(const std::map<std::string, std::string>& variables, std::string& warnings,
                         std::size_t freeMemory = 0) {
    std::ostringstream out;
    const TProgramEnvironment env = ReadProgramEnvironment(
        [&](const char* name) {
            auto it = variables.find(name);
            return it == variables.end() ? nullptr : it->second.c_str();
        },
        out, freeMemory);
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

// A budget beyond the memory the machine has free is cut to it, so the cache
// never asks for what cannot be reserved (a sanitizer ends the program on
// such a request).
TEST(ProgramEnvironment, CacheBudgetIsCutToTheFreeMemory) {
    const std::size_t kGiB = std::size_t{1} << 30;
    const std::size_t kHalfAddressSpace = SIZE_MAX / 2 + 1;  // 2^63 on a 64-bit system
    const struct {
        std::string value;
        std::size_t memory;  // 0: not known
        std::size_t budget;
    } cases[] = {
        {std::to_string(kHalfAddressSpace), kGiB, kGiB},
        {std::to_string(SIZE_MAX), kGiB, kGiB},
        {std::to_string(SIZE_MAX >> 30) + "G", kGiB, kGiB},
        {"16M", kGiB, std::size_t{16} << 20},
        {"on", std::size_t{32} << 20, std::size_t{32} << 20},
        {std::to_string(kHalfAddressSpace), 0, kHalfAddressSpace},
    };
    for (const auto& c : cases) {
        std::string warnings;
        EXPECT_EQ(Read({{"VELTRANE_CACHE", c.value}}, warnings, c.memory).cacheBudget, c.budget) << c.value;
        EXPECT_EQ(warnings, "");
    }
}

TEST(ProgramEnvironment, BackendAsNamed) {
    std::string warnings;
    EXPECT_EQ(Read({}, warnings).backend, "");
    EXPECT_EQ(Read({{"VELTRANE_BACKEND", "x11"}}, warnings).backend, "x11");
    EXPECT_EQ(warnings, "");
}

// VELTRANE_ENGINE picks the path; a name the engine does not know, or a path
// this processor cannot run, keeps the fastest with one line that names the
// value and the paths there are.
TEST(ProgramEnvironment, EnginePathOrTheFastestWithAWarning) {
    const std::vector<std::string> available = engine::AvailableEnginePaths();
    const std::string best = available.back();
    const bool avx512 = std::find(available.begin(), available.end(), "avx512") != available.end();
    const struct {
        const char* value;
        std::string path;
        bool warns;
    } cases[] = {{"reference", "reference", false}, {"sse2", "sse2", false},     {"fast", best, false},
                 {"", best, false},                 {"no-such-path", best, true}, {"foo", best, true},
                 {"avx512", avx512 ? "avx512" : best, !avx512}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        engine::SelectEnginePath("fast");
        std::string unused;
        std::ostringstream warnings;
        ApplyEnginePath(Read({{"VELTRANE_ENGINE", c.value}}, unused), warnings);
        EXPECT_EQ(engine::ActiveEnginePath(), c.path);
        const std::string said = warnings.str();
        if (c.warns) {
            EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
            EXPECT_NE(said.find(std::string("VELTRANE_ENGINE=\"") + c.value + "\""), std::string::npos) << said;
            EXPECT_NE(said.find("reference"), std::string::npos) << said;
        } else {
            EXPECT_EQ(said, "");
        }
    }
    engine::SelectEnginePath("fast");
}

}  // namespace
