// Placeholder: the saver form's handlers are filled in with the Win32 form layer.
#include "saver/MForm_unit.h"

std::int32_t MoveEventsToIgnore = 10;
std::unique_ptr<vcl::TBitmap> FrameBitmap;

const vcl::TFormDesc& MFormDescription() {
    static const vcl::TFormDesc desc;
    return desc;
}

TMForm::TMForm(vcl::TSystem& system) : system_(system) {}
const vcl::TFormDesc& TMForm::Description() const { return MFormDescription(); }
void TMForm::Attach(vcl::TForm& form) { form_ = &form; }
vcl::THandlerTable TMForm::Handlers() { return {}; }
void TMForm::FormCreate(vcl::TEventArgs&) {}
void TMForm::FormActivate(vcl::TEventArgs&) {}
void TMForm::MTimerTimer(vcl::TEventArgs&) {}
void TMForm::FormMouseMove(vcl::TEventArgs&) {}
void TMForm::FormKeyPress(vcl::TEventArgs&) {}
void TMForm::FormMouseDown(vcl::TEventArgs&) {}
void TMForm::FormClick(vcl::TEventArgs&) {}
void TMForm::FormClose(vcl::TEventArgs&) {}
