#pragma once
// Tests run once on each engine path named by the parameter, skipped where
// the processor lacks it; the fastest path is chosen again afterwards.
#include <gtest/gtest.h>

#include <string>

#include "engine/Paths.h"

class EnginePathTest : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        if (!engine::SelectEnginePath(GetParam())) GTEST_SKIP() << GetParam() << " does not run here";
    }
    void TearDown() override { engine::SelectEnginePath("fast"); }
};

#define VELTRANE_ON_EVERY_ENGINE_PATH(suite)                                                                   \
    INSTANTIATE_TEST_SUITE_P(Paths, suite, ::testing::Values("reference", "sse2", "avx2", "avx512"),           \
                             [](const ::testing::TestParamInfo<std::string>& info) { return info.param; })
