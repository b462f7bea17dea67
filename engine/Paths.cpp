#include "engine/Paths.h"

namespace engine {

namespace {
std::string activePath = "reference";
int threadCount = 1;
}  // namespace

bool SelectEnginePath(const std::string& name) {
    if (name != "reference") return false;
    activePath = name;
    return true;
}

std::string ActiveEnginePath() { return activePath; }
std::vector<std::string> AvailableEnginePaths() { return {"reference"}; }

void SetEngineThreads(int threads) { threadCount = threads <= 0 ? 1 : threads; }
int EngineThreads() { return threadCount; }

}  // namespace engine
