// The real modes: the platform's application object, the saver and setup forms
// and the preview.
#include "main/Platform.h"
#include "platform/Backend.h"
#include "platform/Settings.h"
#include "saver/MForm_unit.h"
#include "setup/MSetup_unit.h"

namespace {

// The user's own settings, where the platform keeps them.
class TUserSettings final : public forms::TSettingsStore {
public:
    forms::TSaverSettings Load() override { return forms::LoadSaverSettings(); }
    bool Store(const forms::TSaverSettings& settings) override { return forms::StoreSaverSettings(settings); }
};

}  // namespace

TStartupModes ProgramModes() {
    TStartupModes modes;
    modes.newApplication = [] { return forms::NewApplication(); };
    modes.takeSaverGuard = [] { return TakeSaverGuard(); };
    modes.programPath = [] { return ProgramPath(); };
    modes.createSaverForm = [](forms::TApplication& app) { app.CreateForm(std::make_unique<TMForm>(app.System())); };
    modes.createSetupForm = [](forms::TApplication& app) {
        static TUserSettings settings;
        app.CreateForm(std::make_unique<TMSetup>(app.System(), settings));
    };
    modes.previewMode = [](forms::TApplication& app, std::int32_t hostWindow) { return forms::RunPreviewMode(app, hostWindow); };
    return modes;
}
