// Time per frame of the reference and the fast paths at 1920x1080 and
// 3840x2160, each the median over frames 1-80 of the animation (the reference
// over every tenth of them: it is slow), then one table side by side.
//
//   veltrane-bench [--benchmark_filter=...] [benchmark flags]
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "engine/Animation.h"
#include "engine/Paths.h"

namespace {

struct Size {
    int width, height;
};

const Size kSizes[] = {{1920, 1080}, {3840, 2160}};

// Medians by size, then by "path/threads".
std::map<std::string, std::map<std::string, double>> medians;

std::string SizeName(const Size& s) { return std::to_string(s.width) + "x" + std::to_string(s.height); }

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Renders the frames of the given phases (each from the phase before it) and
// reports the median frame time as the benchmark's time.
void FrameTimes(benchmark::State& state, const std::string& path, int threads, Size size, int phaseStride) {
    if (!engine::SelectEnginePath(path)) {
        state.SkipWithError(("path not available: " + path).c_str());
        return;
    }
    engine::SetEngineThreads(threads);
    engine::MapWidth = size.width;
    engine::MapHeight = size.height;
    engine::InitAnimation();
    engine::FrameBitmap frame(size.width, size.height);
    std::vector<double> ms;
    for (auto _ : state) {
        ms.clear();
        for (int phase = phaseStride; phase <= 80; phase += phaseStride) {
            engine::FramePhase = phase - 1;
            const auto start = std::chrono::steady_clock::now();
            engine::RenderFrame(frame);
            const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
            ms.push_back(took.count() * 1000);
        }
        const double median = Median(ms);
        state.SetIterationTime(median / 1000);
        state.counters["frames"] = static_cast<double>(ms.size());
        state.counters["min_ms"] = *std::min_element(ms.begin(), ms.end());
        state.counters["median_ms"] = median;
        medians[SizeName(size)][path + "/" + std::to_string(threads)] = median;
    }
    state.SetLabel(engine::ActiveEnginePath() + ", " + std::to_string(engine::EngineThreads()) + " thread(s)");
    engine::FinalizeAnimation();
    engine::SelectEnginePath("fast");
    engine::SetEngineThreads(0);
}

void Register() {
    const int processors = std::max(1u, std::thread::hardware_concurrency());
    for (const Size& size : kSizes) {
        const std::string name = SizeName(size);
        benchmark::RegisterBenchmark(("reference/" + name).c_str(), FrameTimes, std::string("reference"), 1, size, 10)
            ->UseManualTime()
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
        std::vector<int> threadCounts{1};
        if (processors > 1) threadCounts.push_back(processors);
        for (int threads : threadCounts)
            benchmark::RegisterBenchmark(("fast/" + name + "/threads:" + std::to_string(threads)).c_str(), FrameTimes,
                                         std::string("fast"), threads, size, 1)
                ->UseManualTime()
                ->Iterations(1)
                ->Unit(benchmark::kMillisecond);
    }
}

void PrintTable() {
    std::printf("\nmedian ms per frame (frames 1-80; reference: every tenth frame), fast path %s\n",
                engine::ActiveEnginePath().c_str());
    std::printf("%-10s %12s %12s %12s %10s %10s\n", "size", "reference", "fast 1 thr", "fast all", "x (1 thr)",
                "x (all)");
    const int processors = std::max(1u, std::thread::hardware_concurrency());
    for (const auto& [size, byPath] : medians) {
        auto get = [&](const std::string& key) {
            const auto it = byPath.find(key);
            return it == byPath.end() ? 0.0 : it->second;
        };
        const double ref = get("reference/1"), one = get("fast/1"), all = get("fast/" + std::to_string(processors));
        std::printf("%-10s %12.2f %12.2f %12.2f %10.1f %10.1f\n", size.c_str(), ref, one, all, one > 0 ? ref / one : 0,
                    all > 0 ? ref / all : 0);
    }
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    Register();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    PrintTable();
    return 0;
}
