#pragma once
// A timer of a form: a Win32 timer on the form's window, whose ticks come
// through the message loop as WM_TIMER with the timer's id.
#include <windows.h>

#include "platform/form.h"

namespace forms::win32 {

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

}  // namespace forms::win32
