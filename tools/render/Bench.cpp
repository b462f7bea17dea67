/*
 * Renders the requested range of frames into one reused picture and writes a text report of wall
 * time, processor time, cache use and iteration rate. RunBench places the animation just before
 * the first frame and times the RenderFrame calls alone; the per-frame milliseconds go through
 * SummarizeFrameTimes, while running totals feed the rates. Iterations must be counted between one
 * render and the next, because they are read from the map the last render left in the animation.
 */
#include "tools/render/Bench.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>

#include "engine/Animation.h"
#include "engine/Paths.h"
#include "tools/render/FrameSequence.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/resource.h>
#endif

namespace render {

namespace {

// Processor time of the whole process, every thread of the engine included.
double ProcessCpuSeconds() {
#ifdef _WIN32
    FILETIME created, exited, kernel, user;
    if (!GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user)) return 0;
    auto seconds = [](const FILETIME& t) {
        // FILETIME holds 100 ns units in two 32-bit halves, so 10000000 units make 1 s. The high
        // half is widened first: shifting a 32-bit value by 32 is undefined.
        return static_cast<double>((static_cast<unsigned long long>(t.dwHighDateTime) << 32) | t.dwLowDateTime) * 1e-7;
    };
    return seconds(kernel) + seconds(user);
#else
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
#endif
}

}  // namespace

FrameTimes SummarizeFrameTimes(std::vector<double> ms) {
    FrameTimes t;
    // An empty list reports zeros; front() and the middle elements need at least one entry.
    if (ms.empty()) return t;
    std::sort(ms.begin(), ms.end());
    const std::size_t n = ms.size();
    t.minMs = ms.front();
    t.maxMs = ms.back();
    // Four times sorted as 1, 2, 3, 4 give (ms[1] + ms[2]) / 2 = 2.5.
    t.medianMs = n % 2 == 1 ? ms[n / 2] : (ms[n / 2 - 1] + ms[n / 2]) / 2;
    return t;
}

void RunBench(const RenderOptions& options, std::ostream& out) {
    const FrameSize size = options.size;
    engine::Animation animation;
    // Without an explicit cache option the animation keeps its own default budget.
    if (options.hasCache) animation.CacheBudget = options.cacheBudget;
    StartAnimationAt(animation, size, options.frames.first);
    engine::FramePicture picture(size.width, size.height);

    using Clock = std::chrono::steady_clock;
    std::vector<double> ms;
    // The cap of 2^20 entries (8 MB of doubles) keeps a huge range from claiming its memory up
    // front; past it the vector grows as usual.
    ms.reserve(static_cast<std::size_t>(std::min<std::int64_t>(options.frames.Count(), 1 << 20)));
    std::uint64_t iterations = 0;
    double totalSeconds = 0, cpuSeconds = 0;
    for (std::int64_t k = options.frames.first; k <= options.frames.last; ++k) {
        // The processor clock is read outside the wall-clock interval, so the cost of reading it
        // stays out of the frame time.
        const double cpuStart = ProcessCpuSeconds();
        const auto start = Clock::now();
        animation.RenderFrame(picture);
        const std::chrono::duration<double> took = Clock::now() - start;
        cpuSeconds += ProcessCpuSeconds() - cpuStart;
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
    const double frames = static_cast<double>(options.frames.Count());
    // A mean, unlike the median above it, so a few slow frames can pull the two figures apart.
    std::snprintf(line, sizeof line, "processor ms per frame: %.2f (all threads, mean)\n", cpuSeconds * 1000 / frames);
    out << line;
    const engine::FrameCache& cache = animation.Cache;
    if (cache.Budget() == 0)
        std::snprintf(line, sizeof line, "cache: off\n");
    else
        std::snprintf(line, sizeof line, "cache: %lld of %lld frames found, %d maps in %.1f of %.1f MB\n",
                      cache.Hits(), static_cast<long long>(options.frames.Count()), cache.Entries(),
                      static_cast<double>(cache.Used()) / (1 << 20), static_cast<double>(cache.Budget()) / (1 << 20));
    out << line;
    // Counted from the maps, so frames found in the cache count as computed.
    std::snprintf(line, sizeof line, "iterations per second: %.4g (%llu iterations in %.3f s)\n",
                  totalSeconds > 0 ? static_cast<double>(iterations) / totalSeconds : 0.0,
                  static_cast<unsigned long long>(iterations), totalSeconds);
    out << line;
}

}  // namespace render
