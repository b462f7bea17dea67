// Placeholder: the setup dialog's handlers are filled in with its form layer.
#include "setup/MSetup_unit.h"

const char* const MakerLink = "https://veltrane.example/";

const vcl::TFormDesc& MSetupDescription() {
    static const vcl::TFormDesc desc;
    return desc;
}

TMSetup::TMSetup(vcl::TSystem& system) : system_(system) {}
const vcl::TFormDesc& TMSetup::Description() const { return MSetupDescription(); }
void TMSetup::Attach(vcl::TForm& form) { form_ = &form; }
vcl::THandlerTable TMSetup::Handlers() { return {}; }
void TMSetup::FormCreate(vcl::TEventArgs&) {}
void TMSetup::LogoImageClick(vcl::TEventArgs&) {}
void TMSetup::Label1Click(vcl::TEventArgs&) {}
void TMSetup::Label2Click(vcl::TEventArgs&) {}
