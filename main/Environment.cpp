/*
 * Turns environment variables into plain values and applies the engine path as a separate step.
 * Bad values do not stop the program: each leaves a default in force and writes a line to the
 * warnings stream.
 */
#include "main/Environment.h"

#include <algorithm>
#include <ostream>
#include <stdexcept>

#include "engine/FrameCache.h"
#include "engine/Paths.h"

TProgramEnvironment ReadProgramEnvironment(const TEnvironmentLookup& lookup, std::ostream& warnings,
                                           std::size_t freeMemory) {
    TProgramEnvironment env;
    if (const char* backend = lookup("VELTRANE_BACKEND")) env.backend = backend;
    if (const char* path = lookup("VELTRANE_ENGINE")) env.enginePath = path;
    // Set before the text is parsed, so a throw from the parser leaves the default in place.
    env.cacheBudget = engine::FrameCache::kDefaultBudget;
    if (const char* cache = lookup("VELTRANE_CACHE")) {
        try {
            env.cacheBudget = engine::CacheBudgetFromText(cache);
        } catch (const std::invalid_argument& e) {
            warnings << "veltrane: VELTRANE_CACHE=\"" << cache << "\" ignored (" << e.what()
                     << "); the cache keeps its default, 64M" << std::endl;
        }
    }
    // Comes last, so the default is cut as well as a requested budget; 0 means unknown and cuts
    // nothing.
    if (freeMemory > 0) env.cacheBudget = std::min(env.cacheBudget, freeMemory);
    return env;
}

void ApplyEnginePath(const TProgramEnvironment& environment, std::ostream& warnings) {
    // The selection itself happens in this condition; an empty name returns before it is tried.
    if (environment.enginePath.empty() || engine::SelectEnginePath(environment.enginePath)) return;
    std::string paths = "fast";
    for (const std::string& path : engine::AvailableEnginePaths()) paths += ", " + path;
    warnings << "veltrane: VELTRANE_ENGINE=\"" << environment.enginePath
             << "\" ignored (not a path this processor runs: " << paths << "); the fastest is kept" << std::endl;
}
