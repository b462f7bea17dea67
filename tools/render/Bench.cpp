#include "tools/render/Bench.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>

#include "engine/Animation.h"
#include "engine/Paths.h"
#include "tools/render/FrameSequence.h"

namespace render {

FrameTimes SummarizeFrameTimes(std::vector<double> ms) {
    FrameTimes t;
    if (ms.empty()) return t;
    std::sort(ms.begin(), ms.end());
    const std::size_t n = ms.size();
    t.minMs = ms.front();
    t.maxMs = ms.back();
    t.medianMs = n % 2 == 1 ? ms[n / 2] : (ms[n / 2 - 1] + ms[n / 2]) / 2;
    return t;
}

void RunBench(const RenderOptions& options, std::ostream& out) {
    const FrameSize size = options.size;
    engine::Animation animation;
    StartAnimationAt(animation, size, options.frames.first);
    engine::FramePicture picture(size.width, size.height);

    using Clock = std::chrono::steady_clock;
    std::vector<double> ms;
    ms.reserve(static_cast<std::size_t>(std::min<std::int64_t>(options.frames.Count(), 1 << 20)));
    std::uint64_t iterations = 0;
    double totalSeconds = 0;
    for (std::int64_t k = options.frames.first; k <= options.frames.last; ++k) {
        const auto start = Clock::now();
        animation.RenderFrame(picture);
        const std::chrono::duration<double> took = Clock::now() - start;
        ms.push_back(took.count() * 1000);
        totalSeconds += took.count();
        iterations += FrameIterations(animation);  // counted outside the timed part
    }
    const FrameTimes t = SummarizeFrameTimes(ms);

    char line[256];
    // The reference path runs on the calling thread alone, whatever --threads says.
    const std::string path = engine::ActiveEnginePath();
    out << "engine path: " << path << ", threads: " << (path == "reference" ? 1 : engine::EngineThreads()) << "\n";
    std::snprintf(line, sizeof line, "size %dx%d, frames %lld-%lld (%lld %s)\n", size.width, size.height,
                  static_cast<long long>(options.frames.first), static_cast<long long>(options.frames.last),
                  static_cast<long long>(options.frames.Count()), options.frames.Count() == 1 ? "frame" : "frames");
    out << line;
    std::snprintf(line, sizeof line, "ms per frame: min %.2f, median %.2f, max %.2f\n", t.minMs, t.medianMs, t.maxMs);
    out << line;
    std::snprintf(line, sizeof line, "iterations per second: %.4g (%llu iterations in %.3f s)\n",
                  totalSeconds > 0 ? static_cast<double>(iterations) / totalSeconds : 0.0,
                  static_cast<unsigned long long>(iterations), totalSeconds);
    out << line;
}

}  // namespace render
