#pragma once
// What the environment asks of the program, read once at start and handed on
// as values: nothing below start-up reads the environment for itself.
#include <cstddef>
#include <functional>
#include <iosfwd>
#include <string>

// A variable's value, or null when it is unset: std::getenv, or a table.
using TEnvironmentLookup = std::function<const char*(const char*)>;

struct TProgramEnvironment {
    // VELTRANE_BACKEND: the backend that serves; empty: the program chooses.
    std::string backend;
    // VELTRANE_ENGINE: the engine path asked for; empty: the fastest.
    std::string enginePath;
    // VELTRANE_CACHE: the frame cache's budget in bytes.
    std::size_t cacheBudget = 0;
};

// The variables' values. A budget that cannot be read keeps the default, with
// one line on `warnings` that names the value. A budget beyond the memory the
// machine has free (`freeMemory` bytes, 0 when not known) is cut to it: the
// cache never asks for more than can be reserved (a sanitizer ends the
// program on a request it cannot serve).
TProgramEnvironment ReadProgramEnvironment(const TEnvironmentLookup& lookup, std::ostream& warnings,
                                           std::size_t freeMemory);

// Selects the engine path the environment asks for; a name the engine does
// not know, or a path this processor cannot run, keeps the fastest, with one
// line on `warnings` that names the value and the paths there are.
void ApplyEnginePath(const TProgramEnvironment& environment, std::ostream& warnings);
