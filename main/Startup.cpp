#include "main/Startup.h"

#include "main/ApplicationTitle.h"
#include "main/CommandLine.h"
#include "main/RunMode.h"
#include "main/StrToInt.h"

int RunStartup(const std::string& rawArg1, const std::string& rawArg2, const TStartupModes& modes) {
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
