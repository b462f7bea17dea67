#pragma once
// The setup dialog: the saver's picture, a line of text and the maker's web
// address; a click on any of the three opens the address.
#include <string>

#include "platform/form.h"

class TMSetup : public vcl::TFormClass {
public:
    explicit TMSetup(vcl::TSystem& system);

    const vcl::TFormDesc& Description() const override;
    void Attach(vcl::TForm& form) override;
    vcl::THandlerTable Handlers() override;

    void FormCreate(vcl::TEventArgs& args);
    void LogoImageClick(vcl::TEventArgs& args);
    void Label1Click(vcl::TEventArgs& args);
    void Label2Click(vcl::TEventArgs& args);

private:
    void OpenMakerLink();

    vcl::TSystem& system_;
    vcl::TForm* form_ = nullptr;
};

// The dialog's description, as data.
const vcl::TFormDesc& MSetupDescription();
// The maker's web address; after FormCreate it lives in Label2's caption.
extern const char* const MakerLink;
// The left edge that centres a label of labelWidth on a dialog dialogWidth
// wide (outer width): the difference halved, truncated toward zero.
int CentredLeft(int dialogWidth, int labelWidth);
