#include "platform/win32/WinApplication.h"

#include "platform/win32/System.h"

namespace forms::win32 {

TWinApplication::~TWinApplication() {
    // The application lives until the program ends; its windows, timers and
    // device contexts are left to the system, which frees them with the
    // process at once (destroying a shown window first can wait on the
    // window manager).
    for (auto& form : forms_) form.release();
}

TForm& TWinApplication::CreateForm(std::unique_ptr<TFormClass> formClass) {
    forms_.push_back(std::make_unique<TWinForm>(static_cast<TFormOwner&>(*this), std::move(formClass)));
    TWinForm& form = *forms_.back();
    form.Create();
    if (!mainForm_) mainForm_ = &form;
    return form;
}

void TWinApplication::Run() {
    if (!mainForm_) return;
    mainForm_->Show();
    MSG msg;
    while (!terminated_) {
        const BOOL got = GetMessageA(&msg, nullptr, 0, 0);
        if (got == 0 || got == -1) break;  // WM_QUIT, or no queue left
        DispatchQueued(msg);
    }
    terminated_ = true;
}

void TWinApplication::Terminate() { PostQuitMessage(0); }

void TWinApplication::Tell(const std::string& message) {
    HWND owner = mainForm_ && IsWindowVisible(mainForm_->Handle()) ? mainForm_->Handle() : nullptr;
    // A stop box whose own loop keeps handling ticks and input while it is
    // open; the error policy sees that no second box is stacked on it.
    MessageBoxA(owner, message.c_str(), title_.c_str(), MB_OK | MB_ICONSTOP);
}

}  // namespace forms::win32
