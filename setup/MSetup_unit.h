#pragma once
// The setup dialog: the saver's picture, a line of text and the maker's web
// address; a click on any of the three opens the address.
#include <string>

#include "platform/form.h"

class TMSetup : public forms::TFormClass {
public:
    explicit TMSetup(forms::TSystem& system);

    const forms::TFormDesc& Description() const override;
    void Attach(forms::TForm& form) override;
    forms::THandlerTable Handlers() override;

    void FormCreate(forms::TEventArgs& args);
    void LogoImageClick(forms::TEventArgs& args);
    void Label1Click(forms::TEventArgs& args);
    void Label2Click(forms::TEventArgs& args);

private:
    void OpenMakerLink();

    forms::TSystem& system_;
    forms::TForm* form_ = nullptr;
};

// The dialog's description, as data.
const forms::TFormDesc& MSetupDescription();
// The maker's web address; after FormCreate it lives in Label2's caption.
extern const char* const MakerLink;
// The left edge that centres a label of labelWidth on a dialog dialogWidth
// wide (outer width): the difference halved, truncated toward zero.
int CentredLeft(int dialogWidth, int labelWidth);
