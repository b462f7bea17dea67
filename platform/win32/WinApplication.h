#pragma once
// The application object on Win32: its forms, the message loop and the
// error box for errors raised by handlers inside the loop.
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ErrorPolicy.h"
#include "platform/form.h"
#include "platform/win32/Form.h"
#include "platform/win32/System.h"

namespace forms::win32 {

class TWinApplication : public TApplication, private TFormOwner, private TErrorReporter {
public:
    ~TWinApplication() override;

    std::string Title() const override { return title_; }
    void SetTitle(const std::string& title) override { title_ = title; }
    TForm& CreateForm(std::unique_ptr<TFormClass> formClass) override;
    void Run() override;
    void Terminate() override;
    TSystem& System() override { return system_; }

private:
    // TFormOwner
    bool IsMainForm(const TWinForm& form) const override { return &form == mainForm_; }
    TErrorPolicy& Errors() override { return errors_; }
    // TErrorReporter: the error box, owned by the main form while it shows.
    void Tell(const std::string& message) override;

    std::string title_;
    TWinSystem system_;
    TErrorPolicy errors_{static_cast<TErrorReporter&>(*this)};
    std::vector<std::unique_ptr<TWinForm>> forms_;
    TWinForm* mainForm_ = nullptr;
    bool terminated_ = false;
};

}  // namespace forms::win32
