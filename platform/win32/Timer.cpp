/*
 * Runs one window timer, identified by window and id; enabled_ is true only after SetTimer
 * succeeded, so the destructor kills only a timer that was started.
 */
#include "platform/win32/Timer.h"

#include <stdexcept>

namespace forms::win32 {

TWinTimer::TWinTimer(HWND window, UINT_PTR id, int interval, bool enabled)
    : window_(window), id_(id), interval_(interval) {
    SetEnabled(enabled);
}

TWinTimer::~TWinTimer() {
    if (enabled_) KillTimer(window_, id_);
}

void TWinTimer::SetEnabled(bool enabled) {
    // Enabling again starts a full new interval; an interval of zero or less leaves the timer off.
    KillTimer(window_, id_);
    enabled_ = false;
    if (!enabled || interval_ <= 0) return;
    if (!SetTimer(window_, id_, static_cast<UINT>(interval_), nullptr))
        throw std::runtime_error("Not enough timers available");
    enabled_ = true;
}

}  // namespace forms::win32
