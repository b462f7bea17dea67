#include "main/Startup.h"

#include <memory>

#include "main/ApplicationTitle.h"
#include "main/CommandLine.h"
#include "main/RunMode.h"
#include "main/StrToInt.h"
#include "preview/PreviewLoop.h"

namespace {

// A backend with hack mode sees the daemon's window on the command line or
// in the environment.
bool HackRequested(const TStartupModes& modes) {
    for (forms::TBackend* b : modes.backends)
        if (forms::THackPart* hack = b->Hack(); hack && hack->Requested(modes.argc, modes.argv)) return true;
    return false;
}

forms::TPart PartOf(TRunMode mode) {
    switch (mode) {
    case rmPreview: return forms::TPart::Preview;
    case rmSetup: return forms::TPart::SetupDialog;
    case rmSaver:
    case rmPassword: break;
    }
    return forms::TPart::Saver;
}

}  // namespace

int RunStartup(const std::string& rawArg1, const std::string& rawArg2, const TStartupModes& modes) {
    // A daemon's hack ignores the arguments start-up reads: -root would
    // otherwise start the saver, and a bare environment variable the setup.
    if (HackRequested(modes)) {
        forms::TBackend& backend = forms::ChooseBackend(modes.backends, modes.requestedBackend, forms::TPart::Hack);
        return modes.hackMode(*backend.Hack());
    }

    const std::string arg1 = UpperCase(rawArg1);
    const std::string arg2 = UpperCase(rawArg2);
    const TRunMode mode = DecideRunMode(arg1);
    forms::TBackend& backend = forms::ChooseBackend(modes.backends, modes.requestedBackend, PartOf(mode));
    std::unique_ptr<forms::TApplication> app = backend.NewApplication();

    switch (mode) {
    case rmPreview: {
        const std::unique_ptr<preview::PreviewHost> host = backend.Preview()->OpenHost(StrToInt(arg2));
        return host ? preview::RunPreviewLoop(*host) : 0;  // a number that names no window: nothing to wait for
    }
    case rmSetup:
        app->SetTitle("Veltrane Screensaver");
        modes.createSetupForm(*app, backend.Settings().Load(), backend.Settings());
        app->Run();
        return 0;
    case rmSaver:
    case rmPassword:
        // The guard is never released: the system drops it with the process.
        if (modes.takeSaverGuard(backend.DisplayName()) == TGuardResult::AnotherSaver) return 0;
        app->SetTitle(DefaultApplicationTitle(modes.programPath()));
        modes.createSaverForm(*app, backend.Settings().Load());
        app->Run();
        return 0;
    }
    return 0;
}
