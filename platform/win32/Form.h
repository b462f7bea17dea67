#pragma once
// A form on Win32: a top-level window built from a form description, with
// its components, routing the window's messages to the bound handlers.
#include <windows.h>

#include <memory>
#include <string>

#include "platform/ErrorPolicy.h"
#include "platform/FormCore.h"
#include "platform/form.h"
#include "platform/win32/Bitmap.h"
#include "platform/win32/Components.h"
#include "platform/win32/OtherMonitors.h"

namespace forms::win32 {

class TWinForm;

// What a form needs from its application.
class TFormOwner {
public:
    virtual ~TFormOwner() = default;
    virtual bool IsMainForm(const TWinForm& form) const = 0;
    virtual void Terminate() = 0;
    // Errors raised inside the loop go here; the loop goes on.
    virtual TErrorPolicy& Errors() = 0;
};

class TWinForm : public TCoreForm, private TComponentSite {
public:
    // Builds the window (hidden), the components and the bindings, then
    // attaches the form's code. An unknown handler name throws
    // std::logic_error before any window exists.
    TWinForm(TFormOwner& owner, std::unique_ptr<TFormClass> formClass);
    ~TWinForm() override;
    TWinForm(const TWinForm&) = delete;
    TWinForm& operator=(const TWinForm&) = delete;

    // Raises OnCreate; an error in it is shown and the form lives on.
    void Create();
    // Shows the window in its described state (maximised, or normal).
    void Show();
    HWND Handle() const override { return window_; }

    // TForm
    const TFormDesc& Description() const override { return desc_; }
    int Width() const override;
    int Height() const override;
    int ClientWidth() const override;
    int ClientHeight() const override;
    TCanvas& Canvas() override { return *canvas_; }
    void Close() override;
    std::vector<TMonitorCover*> Covers() override { return covers_ ? covers_->Covers() : std::vector<TMonitorCover*>{}; }

private:
    // TComponentSite
    const TFormDesc& FormDescription() const override { return desc_; }
    bool RaiseEvent(const std::string& sender, TEvent event, TEventArgs& args) override;

    bool Raise(TEvent event, TEventArgs& args) { return RaiseEvent(desc_.name, event, args); }
    template <class T>
    friend LRESULT CALLBACK WindowProcOf(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    // Every message, with nothing unwinding through the system's frames.
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Respond(UINT message, WPARAM wParam, LPARAM lParam);
    bool HandleInput(UINT message, WPARAM wParam, LPARAM lParam);
    void CreateWindowFromDesc();
    void SetIcons();
    void StopPowerNotices();

    TFormOwner& owner_;
    std::unique_ptr<TFormClass> class_;
    TFormDesc desc_;
    HWND window_ = nullptr;
    HBRUSH background_ = nullptr;
    HICON bigIcon_ = nullptr, smallIcon_ = nullptr;
    std::unique_ptr<TWinCanvas> canvas_;
    std::unique_ptr<TComponents> components_;
    std::unique_ptr<TWinOtherMonitors> covers_;  // the other monitors, while a full-screen form is shown
    HPOWERNOTIFY powerNotices_ = nullptr;  // the console display's state, for a form that rests
    bool activated_ = false;    // the activation event is raised once
    bool leftPressed_ = false;  // a left press on the window awaits its release
};

}  // namespace forms::win32
