#pragma once
// The components of a form, built from their descriptions by a small factory.
// Labels, images, check boxes and buttons are child windows of their own;
// timers live on the form's own window. A component sees its form only through TComponentSite.
#include <windows.h>

#include <map>
#include <memory>
#include <string>

#include "platform/ComponentMap.h"
#include "platform/FormCore.h"
#include "platform/form.h"

namespace forms::win32 {

class TWinControl;

// What a component may ask of the form it sits on.
class TComponentSite {
public:
    virtual ~TComponentSite() = default;
    // The form's window: parent of the controls, owner of the timers.
    virtual HWND Handle() const = 0;
    virtual const TFormDesc& FormDescription() const = 0;
    // Calls the handler bound to `event` of `sender`, if any; an error it
    // raises goes to the error policy. False when the handler failed.
    virtual bool RaiseEvent(const std::string& sender, TEvent event, TEventArgs& args) = 0;
};

// A timer: a Win32 timer on the form's window, whose ticks come through the
// message loop as WM_TIMER with the timer's id.
class TWinTimer : public TTimer {
public:
    TWinTimer(HWND window, UINT_PTR id, int interval, bool enabled);
    ~TWinTimer() override;
    TWinTimer(const TWinTimer&) = delete;
    TWinTimer& operator=(const TWinTimer&) = delete;

    bool Enabled() const override { return enabled_; }
    // On starts a fresh full interval; when the system has no timer left it
    // stays off and throws "Not enough timers available".
    void SetEnabled(bool enabled) override;
    int Interval() const override { return interval_; }
    UINT_PTR Id() const { return id_; }

private:
    HWND window_;
    UINT_PTR id_;
    int interval_;
    bool enabled_ = false;
};

// A label (a line of text) and an image (a picture): the builder knows only
// their makers, so each can change on its own (Label.cpp, Image.cpp).
class TWinLabel : public TLabel {};
std::unique_ptr<TWinLabel> NewLabel(TComponentSite& site, const TComponentDesc& desc);

class TWinImage : public TImage {};
std::unique_ptr<TWinImage> NewImage(TComponentSite& site, const TComponentDesc& desc);

class TComponents {
public:
    // Builds every component of the form's description, in order, and hands
    // each to the form's core, which finds them by name.
    TComponents(TComponentSite& site, const TFormDesc& desc, TFormCore& core);
    ~TComponents();

    // The timer with this id and its component name, or nullptr.
    TWinTimer* TimerById(UINT_PTR id, std::string* name) const;
    // The name of the check box or button with this control id, or nullptr.
    const std::string* ControlById(int id) const;

private:
    TComponentMap<TWinTimer, TWinLabel, TWinImage, TWinControl> map_;
};

}  // namespace forms::win32
