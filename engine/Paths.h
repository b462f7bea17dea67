#pragma once
// Which implementation of the escape map runs, and on how many threads.
// Every path produces the same bits; the choice only changes the speed.
#include <string>
#include <vector>

namespace engine {

// Names: "reference" (plain x87), "fast" (best vector path this processor has)
// and the vector paths by name. Returns false for an unknown name or a path
// this processor cannot run. The environment variable VELTRANE_ENGINE gives
// the first choice.
bool SelectEnginePath(const std::string& name);
std::string ActiveEnginePath();
std::vector<std::string> AvailableEnginePaths();

// 0 means one thread per processor.
void SetEngineThreads(int threads);
int EngineThreads();

}  // namespace engine
