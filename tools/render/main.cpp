// veltrane-render: frames of the animation to picture files, or a benchmark.
#include <exception>
#include <iostream>
#include <new>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/Paths.h"
#include "tools/render/Bench.h"
#include "tools/render/Help.h"
#include "tools/render/Interrupt.h"
#include "tools/render/RenderOptions.h"
#include "tools/render/WriteFrames.h"

namespace {

std::string Join(const std::vector<std::string>& names) {
    std::string all;
    for (const auto& name : names) all += (all.empty() ? "" : ", ") + name;
    return all;
}

// Leaves the engine alone for values that were not given: threads is then -1 and the engine name
// empty. A thread count of 0 is a real choice and is passed on. It must run before RunBench or
// WriteFrames, which do the rendering.
void ApplyEngineChoice(const render::RenderOptions& options) {
    if (options.threads >= 0) engine::SetEngineThreads(options.threads);
    if (!options.engine.empty() && !engine::SelectEnginePath(options.engine))
        throw render::UsageError("unknown engine path \"" + options.engine +
                                 "\" (available here: " + Join(engine::AvailableEnginePaths()) + ")");
}

}  // namespace

int main(int argc, char** argv) {
    // Called ahead of everything else, so it is in place before WriteFrames opens its first file.
    render::RemoveTemporaryOnInterrupt();
    try {
        const render::RenderOptions options = render::ParseRenderOptions(std::vector<std::string>(argv + 1, argv + argc));
        if (options.help) {
            // Printed before ApplyEngineChoice, so the path shown as current is not one asked for
            // on the same command line.
            std::cout << render::HelpText() << "\nEngine paths on this machine: " << Join(engine::AvailableEnginePaths())
                      << " (now: " << engine::ActiveEnginePath() << ")\n";
            return 0;
        }
        ApplyEngineChoice(options);
        if (options.bench)
            render::RunBench(options, std::cout);
        else
            render::WriteFrames(options, std::cout);
        return 0;
    } catch (const render::UsageError& e) {
        // The handlers run from special to general: UsageError and bad_alloc both derive from
        // std::exception, whose handler would otherwise take them and return 1 for a usage
        // mistake.
        std::cerr << "veltrane-render: " << e.what() << "\n";
        return 2;
    } catch (const std::bad_alloc& e) {
        // The engine says what it could not have, at which size.
        std::cerr << "veltrane-render: " << (typeid(e) == typeid(std::bad_alloc) ? "not enough memory" : e.what())
                  << "\n";
        // The typeid test compares exact types: a plain bad_alloc gets the fixed text, a class
        // derived from it keeps its own message.
        return 1;
    } catch (const std::exception& e) {
        std::cerr << "veltrane-render: " << e.what() << "\n";
        return 1;
    }
}
