#pragma once
// The setup dialog: the saver's picture, a line of text and the maker's web
// address; a click on any of the three opens the address. Below them the
// one setting, "Animate every monitor", with OK (stores it and closes) and
// Cancel (closes without storing).
#include <string>

#include "platform/Settings.h"
#include "platform/form.h"

class TMSetup : public forms::TFormClass {
public:
    // The user's settings as start-up read them, shown in the dialog; OK
    // writes the new ones to `store`.
    TMSetup(forms::TSystem& system, const forms::TSaverSettings& settings, forms::TSettingsStore& store);

    const forms::TFormDesc& Description() const override;
    void Attach(forms::TForm& form) override;
    forms::THandlerTable Handlers() override;

    void FormCreate(forms::TEventArgs& args);
    void LogoImageClick(forms::TEventArgs& args);
    void Label1Click(forms::TEventArgs& args);
    void Label2Click(forms::TEventArgs& args);
    void OkButtonClick(forms::TEventArgs& args);
    void CancelButtonClick(forms::TEventArgs& args);

private:
    void OpenMakerLink();

    forms::TSystem& system_;
    const forms::TSaverSettings settings_;
    forms::TSettingsStore& store_;
    forms::TForm* form_ = nullptr;
};

// The dialog's description, as data.
const forms::TFormDesc& MSetupDescription();
// The maker's web address; after FormCreate it lives in Label2's caption.
extern const char* const MakerLink;
// The left edge that centres a label of labelWidth on a dialog dialogWidth
// wide (outer width): the difference halved, truncated toward zero.
int CentredLeft(int dialogWidth, int labelWidth);
