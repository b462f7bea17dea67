// The real roads: the platform's application object, the saver and setup forms
// and the preview.
#include "main/Platform.h"
#include "platform/Application.h"
#include "preview/Preview.h"
#include "saver/MForm_unit.h"
#include "setup/MSetup_unit.h"

// Fills a table of callbacks that capture nothing, so building it creates no application, form or
// guard. Each form callback constructs its form with the application's System() and passes it to
// CreateForm as a unique_ptr; the preview callback returns RunPreviewRoad's result.
TStartupRoads ProgramRoads() {
    TStartupRoads roads;
    roads.newApplication = [] { return vcl::NewApplication(); };
    roads.takeSaverGuard = [] { return TakeSaverGuard(); };
    roads.programPath = [] { return ProgramPath(); };
    roads.createSaverForm = [](vcl::TApplication& app) { app.CreateForm(std::make_unique<TMForm>(app.System())); };
    roads.createSetupForm = [](vcl::TApplication& app) { app.CreateForm(std::make_unique<TMSetup>(app.System())); };
    roads.previewRoad = [](vcl::TApplication& app, std::int32_t hostWindow) { return RunPreviewRoad(app, hostWindow); };
    return roads;
}
