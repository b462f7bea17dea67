#pragma once
// Start-up: from the first two arguments to exactly one mode (saver, preview
// or setup), unless the program is asked to run as a hack. The modes are passed in, so the choice is tested with fakes.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/form.h"

enum class TGuardResult {
    Taken,         // this process now holds the saver's guard
    AnotherSaver,  // another saver holds it: end at once
    Unavailable,   // no guard could be made: run without it
};

struct TStartupModes {
    std::function<std::unique_ptr<forms::TApplication>()> newApplication;
    std::function<TGuardResult()> takeSaverGuard;
    std::function<std::string()> programPath;
    std::function<void(forms::TApplication&)> createSaverForm;
    std::function<void(forms::TApplication&)> createSetupForm;
    std::function<int(forms::TApplication&, std::int32_t hostWindow)> previewMode;
    // Where the program can run as a screen-saver daemon's hack (X11): true
    // when the command line or the environment names the daemon's window,
    // and the mode that draws into it. Unset elsewhere.
    std::function<bool()> hackRequested;
    std::function<int(forms::TApplication&)> hackMode;
};

// Returns the exit code of a normal end. Errors (a second argument that is
// not a number, a form that cannot be built, ...) propagate to the caller,
// which reports them.
int RunStartup(const std::string& arg1, const std::string& arg2, const TStartupModes& modes);
