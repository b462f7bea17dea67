// Time per frame of the reference and the fast paths at 1920x1080 and
// 3840x2160, each the median over frames 1-80 of the animation (the reference
// over every tenth of them: it is slow), then one table side by side. Beside
// the wall-clock time each frame's processor time (all threads) is measured:
// on a busy machine it shows the work a frame costs when the wall clock also
// counts time the system gave to other programs.
//
//   veltrane-bench [--benchmark_filter=...] [benchmark flags]
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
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

struct Medians {
    double wallMs = 0, cpuMs = 0;
};

// Medians by size, then by "path/threads".
std::map<std::string, std::map<std::string, Medians>> medians;

double ProcessCpuSeconds() {
    timespec t;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + t.tv_nsec * 1e-9;
}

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
    engine::Animation animation;
    animation.CacheBudget = 0;  // every frame computed: this compares the paths
    animation.InitAnimation(size.width, size.height);
    engine::FramePicture frame(size.width, size.height);
    std::vector<double> ms, cpuMs;
    for (auto _ : state) {
        ms.clear();
        cpuMs.clear();
        for (int phase = phaseStride; phase <= 80; phase += phaseStride) {
            animation.FramePhase = phase - 1;
            const double cpuStart = ProcessCpuSeconds();
            const auto start = std::chrono::steady_clock::now();
            animation.RenderFrame(frame);
            const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
            cpuMs.push_back((ProcessCpuSeconds() - cpuStart) * 1000);
            ms.push_back(took.count() * 1000);
        }
        const Medians m{Median(ms), Median(cpuMs)};
        state.SetIterationTime(m.wallMs / 1000);
        state.counters["frames"] = static_cast<double>(ms.size());
        state.counters["min_ms"] = *std::min_element(ms.begin(), ms.end());
        state.counters["median_ms"] = m.wallMs;
        state.counters["cpu_ms"] = m.cpuMs;
        medians[SizeName(size)][path + "/" + std::to_string(threads)] = m;
    }
    state.SetLabel(engine::ActiveEnginePath() + ", " + std::to_string(engine::EngineThreads()) + " thread(s)");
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
    const int processors = std::max(1u, std::thread::hardware_concurrency());
    const std::string all = std::to_string(processors);
    std::printf("\nmedian ms per frame over frames 1-80 (reference: every tenth frame); fast path %s\n",
                engine::AvailableEnginePaths().back().c_str());
    std::printf("%-10s %-6s %10s %12s %12s %10s %10s\n", "size", "clock", "reference", "fast 1 thr",
                ("fast " + all + " thr").c_str(), "x 1 thr", ("x " + all + " thr").c_str());
    for (const auto& [size, byPath] : medians)
        for (int cpu = 0; cpu < 2; ++cpu) {
            auto get = [&](const std::string& key) {
                const auto it = byPath.find(key);
                return it == byPath.end() ? 0.0 : (cpu ? it->second.cpuMs : it->second.wallMs);
            };
            const double ref = get("reference/1"), one = get("fast/1"), many = get("fast/" + all);
            std::printf("%-10s %-6s %10.2f %12.2f %12.2f %10.1f %10.1f\n", size.c_str(), cpu ? "cpu" : "wall", ref,
                        one, many, one > 0 ? ref / one : 0, many > 0 ? ref / many : 0);
        }
    std::printf("(cpu: processor time of all threads per frame, so the %s-thread column adds both threads)\n",
                all.c_str());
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
