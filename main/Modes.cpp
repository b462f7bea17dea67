// The real modes: the saver and setup forms and the saver as a hack, with
// what start-up read of the environment.
#include "main/Platform.h"
#include "saver/MForm_unit.h"
#include "saver/SaverHack.h"
#include "setup/MSetup_unit.h"

// Binds each mode to its concrete form or hack; nothing is built until start-up calls the matching
// callback. The cache budget is copied into the lambdas, so they do not depend on the environment
// object afterwards, while argv is kept as a pointer and must outlive the modes. The hack lives on
// the stack for the length of the part's Run, whose result is returned.
TStartupModes ProgramModes(const TProgramEnvironment& environment, int argc, char** argv) {
    TStartupModes modes;
    modes.requestedBackend = environment.backend;
    modes.argc = argc;
    modes.argv = argv;
    modes.takeSaverGuard = [](const std::string& display) { return TakeSaverGuard(display); };
    modes.programPath = [] { return ProgramPath(); };
    const std::size_t cacheBudget = environment.cacheBudget;
    modes.createSaverForm = [cacheBudget](forms::TApplication& app, const forms::TSaverSettings& settings) {
        app.CreateForm(std::make_unique<TMForm>(app.System(), settings, cacheBudget));
    };
    modes.createSetupForm = [](forms::TApplication& app, const forms::TSaverSettings& settings,
                               forms::TSettingsStore& store) {
        app.CreateForm(std::make_unique<TMSetup>(app.System(), settings, store));
    };
    modes.hackMode = [cacheBudget, argc, argv](forms::THackPart& part) {
        TSaverHack hack(cacheBudget);
        return part.Run(hack, argc, argv);
    };
    return modes;
}
