/*
 * Checks the frame-time summary on small hand-made lists, then runs a real benchmark of three tiny
 * frames into a string and looks only for the fixed wording of its report, since the measured
 * times differ from run to run.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "tools/render/Bench.h"

using namespace render;

namespace {

TEST(SummarizeFrameTimes, MinMedianMaxOfUnsortedTimes) {
    struct Case {
        std::vector<double> ms;
        double min, median, max;
    } cases[] = {
        {{5}, 5, 5, 5},
        {{9, 1, 5}, 1, 5, 9},
        {{4, 1, 3, 10}, 1, 3.5, 10},  // even count: mean of the middle two
        {{2, 2, 7, 2}, 2, 2, 7},
    };
    for (const auto& c : cases) {
        const FrameTimes t = SummarizeFrameTimes(c.ms);
        EXPECT_DOUBLE_EQ(t.minMs, c.min);
        EXPECT_DOUBLE_EQ(t.medianMs, c.median);
        EXPECT_DOUBLE_EQ(t.maxMs, c.max);
    }
}

TEST(RunBench, ReportsThePathTheTimesAndTheIterations) {
    RenderOptions options;
    options.size = FrameSize{16, 9};
    // Both ends of the range count, so 159 to 161 is the three frames the report must name.
    options.frames = FrameRange{159, 161};
    options.bench = true;
    std::ostringstream out;
    RunBench(options, out);
    const std::string text = out.str();
    for (const char* piece : {"engine path: ", "frames 159-161 (3 frames)", "ms per frame: min ", ", median ", ", max ",
                              "iterations per second: "})
        EXPECT_NE(text.find(piece), std::string::npos) << piece << " in\n" << text;
}

}  // namespace
