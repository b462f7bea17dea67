#include "main/Startup.h"

#include "main/ApplicationTitle.h"
#include "main/CommandLine.h"
#include "main/RunMode.h"
#include "main/StrToInt.h"

int RunStartup(const std::string& rawArg1, const std::string& rawArg2, const TStartupModes& modes) {
    // A daemon's hack ignores the arguments start-up reads: -root would
    // otherwise start the saver, and a bare environment variable the setup.
    if (modes.hackRequested && modes.hackRequested()) {
        std::unique_ptr<forms::TApplication> app = modes.newApplication();
        app->Initialize();
        return modes.hackMode(*app);
    }

    const std::string arg1 = UpperCase(rawArg1);
    const std::string arg2 = UpperCase(rawArg2);
    const TRunMode mode = DecideRunMode(arg1);

    std::unique_ptr<forms::TApplication> app = modes.newApplication();
    app->Initialize();

    switch (mode) {
    case rmPreview:
        return modes.previewMode(*app, StrToInt(arg2));
    case rmSetup:
        app->SetTitle("Veltrane Screensaver");
        modes.createSetupForm(*app);
        app->Run();
        return 0;
    case rmSaver:
    case rmPassword:
        // The guard is never released: the system drops it with the process.
        if (modes.takeSaverGuard() == TGuardResult::AnotherSaver) return 0;
        app->SetTitle(DefaultApplicationTitle(modes.programPath()));
        modes.createSaverForm(*app);
        app->Run();
        return 0;
    }
    return 0;
}
