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
    vcl::TSystem& system_;
    vcl::TForm* form_ = nullptr;
};

const vcl::TFormDesc& MSetupDescription();
extern const char* const MakerLink;
