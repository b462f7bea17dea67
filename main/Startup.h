#pragma once
// Start-up: from the first two arguments to exactly one mode (saver, preview
// or setup), unless the program is asked to run as a hack; and the backend
// that serves it. The backends and the modes are passed in, so the choice is
// tested with fakes.
#include <functional>
#include <string>
#include <vector>

#include "platform/Backend.h"
#include "platform/Settings.h"
#include "platform/form.h"

enum class TGuardResult {
    Taken,         // this process now holds the saver's guard
    AnotherSaver,  // another saver holds it: end at once
    Unavailable,   // no guard could be made: run without it
};

struct TStartupModes {
    // The backends the program holds, in its order of preference for the
    // saver, and the one the environment names (empty: the program chooses).
    std::vector<forms::TBackend*> backends;
    std::string requestedBackend;
    // The whole command line, for a backend's hack mode.
    int argc = 0;
    char** argv = nullptr;
    // Takes the saver's guard for the display the backend shows on.
    std::function<TGuardResult(const std::string& display)> takeSaverGuard;
    std::function<std::string()> programPath;
    // The forms, given the user's settings as start-up read them.
    std::function<void(forms::TApplication&, const forms::TSaverSettings&)> createSaverForm;
    std::function<void(forms::TApplication&, const forms::TSaverSettings&, forms::TSettingsStore&)> createSetupForm;
    // Draws the saver's animation as a daemon's hack, through the backend's part.
    std::function<int(forms::THackPart&)> hackMode;
};

// Returns the exit code of a normal end. Errors (a second argument that is
// not a number, a form that cannot be built, a backend that cannot serve the
// mode, ...) propagate to the caller, which reports them.
int RunStartup(const std::string& arg1, const std::string& arg2, const TStartupModes& modes);
