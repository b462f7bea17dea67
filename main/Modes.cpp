// The real modes: the platform's application object, the saver and setup forms
// and the preview.
#include "main/Platform.h"
#include "platform/Backend.h"
#include "saver/MForm_unit.h"
#include "setup/MSetup_unit.h"

TStartupModes ProgramModes() {
    TStartupModes modes;
    modes.newApplication = [] { return forms::NewApplication(); };
    modes.takeSaverGuard = [] { return TakeSaverGuard(); };
    modes.programPath = [] { return ProgramPath(); };
    modes.createSaverForm = [](forms::TApplication& app) { app.CreateForm(std::make_unique<TMForm>(app.System())); };
    modes.createSetupForm = [](forms::TApplication& app) { app.CreateForm(std::make_unique<TMSetup>(app.System())); };
    modes.previewMode = [](forms::TApplication& app, std::int32_t hostWindow) { return forms::RunPreviewMode(app, hostWindow); };
    return modes;
}
