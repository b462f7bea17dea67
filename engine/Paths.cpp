/*
 * Keeps one process-wide choice of kernel set and thread count, starting with the fastest set the
 * processor runs. Selecting by name replaces the set only when the name resolves, and the queries
 * read the same choice back. It has no lock, so change it while no other thread reads it.
 */
#include "engine/Paths.h"

#include <cstring>
#include <thread>

#include "engine/CpuFeatures.h"
#include "engine/Dispatch.h"

namespace engine {

namespace {

struct VectorPath {
    const char* name;
    const KernelSet* kernels;
    bool (*runs)(const CpuFeatures&);
};

// Slowest first; "fast" is the last one the processor runs.
const VectorPath kVectorPaths[] = {
    {"sse2", &kSse2Kernels, [](const CpuFeatures&) { return true; }},
    {"avx2", &kAvx2Kernels, [](const CpuFeatures& f) { return f.avx2; }},
    {"avx512", &kAvx512Kernels, [](const CpuFeatures& f) { return f.avx512; }},
};

struct Choice {
    const KernelSet* kernels = nullptr;  // nullptr: reference
    int threads = 0;                     // 0: one per processor
};

// Scans the whole table, so the last runnable entry wins. The sse2 entry accepts every processor,
// so the result is never null and null can mean reference.
const KernelSet* Fastest() {
    const KernelSet* best = nullptr;
    for (const VectorPath& p : kVectorPaths)
        if (p.runs(DetectCpuFeatures())) best = p.kernels;
    return best;
}

// Writes kernels only on success: SelectEnginePath passes the live choice itself, which a rejected
// name must leave as it was.
bool Resolve(const std::string& name, const KernelSet*& kernels) {
    if (name == "reference") {
        kernels = nullptr;
        return true;
    }
    if (name == "fast") {
        kernels = Fastest();
        return true;
    }
    const KernelSet* named = KernelsNamed(name.c_str());
    if (!named) return false;
    kernels = named;
    return true;
}

// The fastest path until another one is selected.
Choice& CurrentChoice() {
    static Choice choice = [] {
        Choice c;
        c.kernels = Fastest();
        return c;
    }();
    return choice;
}

}  // namespace

// "reference" and "fast" are not in the table, so they give null here, like an unknown name.
const KernelSet* KernelsNamed(const char* name) {
    for (const VectorPath& p : kVectorPaths)
        if (std::strcmp(p.name, name) == 0) return p.runs(DetectCpuFeatures()) ? p.kernels : nullptr;
    return nullptr;
}

const KernelSet* ActiveKernels() { return CurrentChoice().kernels; }

bool SelectEnginePath(const std::string& name) { return Resolve(name, CurrentChoice().kernels); }

std::string ActiveEnginePath() {
    const KernelSet* k = CurrentChoice().kernels;
    return k ? k->name : "reference";
}

std::vector<std::string> AvailableEnginePaths() {
    std::vector<std::string> names{"reference"};
    for (const VectorPath& p : kVectorPaths)
        if (p.runs(DetectCpuFeatures())) names.push_back(p.name);
    return names;
}

void SetEngineThreads(int threads) { CurrentChoice().threads = threads < 0 ? 0 : threads; }

int EngineThreads() {
    const int chosen = CurrentChoice().threads;
    if (chosen > 0) return chosen;
    // May be 0 when the system cannot tell; a frame still needs one thread.
    const unsigned processors = std::thread::hardware_concurrency();
    return processors == 0 ? 1 : static_cast<int>(processors);
}

}  // namespace engine
