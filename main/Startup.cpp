#include "main/Startup.h"

#include "main/ApplicationTitle.h"
#include "main/CommandLine.h"
#include "main/RunMode.h"
#include "main/StrToInt.h"

int RunStartup(const std::string& rawArg1, const std::string& rawArg2, const TStartupRoads& roads) {
    const std::string arg1 = UpperCase(rawArg1);
    const std::string arg2 = UpperCase(rawArg2);
    const TRunMode mode = DecideRunMode(arg1);

    std::unique_ptr<vcl::TApplication> app = roads.newApplication();
    app->Initialize();

    switch (mode) {
    case rmPreview:
        return roads.previewRoad(*app, StrToInt(arg2));
    case rmSetup:
        app->SetTitle("Veltrane Screensaver");
        roads.createSetupForm(*app);
        app->Run();
        return 0;
    case rmSaver:
    case rmPassword:
        // The guard is never released: the system drops it with the process.
        if (roads.takeSaverGuard() == TGuardResult::AnotherSaver) return 0;
        app->SetTitle(DefaultApplicationTitle(roads.programPath()));
        roads.createSaverForm(*app);
        app->Run();
        return 0;
    }
    return 0;
}
