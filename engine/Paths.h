#pragma once
// Which implementation of the escape map runs, and on how many threads.
// Every path produces the same bits; the choice only changes the speed.
#include <string>
#include <vector>

namespace engine {

// Names: "reference" (plain x87, one thread), the vector paths "sse2", "avx2"
// and "avx512", and "fast", the best vector path this processor has (the
// default). Returns false, and keeps the current path, for an unknown name or
// a path this processor cannot run.
bool SelectEnginePath(const std::string& name);
// The path that runs, by its own name: "reference", "sse2", "avx2" or "avx512"
// (never "fast").
std::string ActiveEnginePath();
// "reference" and the vector paths this processor can run, slowest first.
std::vector<std::string> AvailableEnginePaths();

// Threads for the vector paths; 0 (the default) means one per processor.
void SetEngineThreads(int threads);
// The number of threads a frame uses (never 0).
int EngineThreads();

}  // namespace engine
