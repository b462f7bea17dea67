#pragma once
// --bench: renders the frames without writing them and reports the time per
// frame and the iteration rate.
#include <cstdint>
#include <ostream>
#include <vector>

#include "tools/render/RenderOptions.h"

namespace render {

struct FrameTimes {
    double minMs = 0, medianMs = 0, maxMs = 0;  // the median of an even count is the mean of the middle two
};

FrameTimes SummarizeFrameTimes(std::vector<double> milliseconds);

void RunBench(const RenderOptions& options, std::ostream& out);

}  // namespace render
