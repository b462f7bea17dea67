/*
 * Builds a form's components from its description and finds them again by the numeric ids that
 * window messages carry. The constructor gives the map one maker for each kind of component.
 * Later, TimerById and ControlById turn an id back into the component's name, under which its
 * events are raised.
 */
#include "platform/win32/Components.h"

#include <stdexcept>

#include "platform/win32/Controls.h"

namespace forms::win32 {

TWinTimer::TWinTimer(HWND window, UINT_PTR id, int interval, bool enabled)
    : window_(window), id_(id), interval_(interval) {
    SetEnabled(enabled);
}

TWinTimer::~TWinTimer() {
    if (enabled_) KillTimer(window_, id_);
}

void TWinTimer::SetEnabled(bool enabled) {
    KillTimer(window_, id_);
    // Cleared before SetTimer, so that a throw below leaves the flag matching the killed timer.
    enabled_ = false;
    // An interval of 0 or less counts as off, even when the caller asks for on.
    if (!enabled || interval_ <= 0) return;
    if (!SetTimer(window_, id_, static_cast<UINT>(interval_), nullptr))
        throw std::runtime_error("Not enough timers available");
    enabled_ = true;
}

TComponents::TComponents(TComponentSite& site, const TFormDesc& desc, TFormCore& core) {
    UINT_PTR nextTimerId = 1;
    // Starting at 100 keeps clear of IDOK (1) and IDCANCEL (2), which ControlId hands out itself.
    int nextControlId = 100;
    map_.Build(
        desc, core,
        [&](const TComponentDesc& c) {
            return std::make_unique<TWinTimer>(site.Handle(), nextTimerId++, c.interval, c.enabled);
        },
        [&](const TComponentDesc& c) { return NewLabel(site, c); },
        [&](const TComponentDesc& c) { return NewImage(site, c); },
        [&](const TComponentDesc& c) { return std::make_unique<TWinCheckBox>(site, c, ControlId(c, nextControlId)); },
        [&](const TComponentDesc& c) { return std::make_unique<TWinButton>(site, c, ControlId(c, nextControlId)); });
}

TComponents::~TComponents() = default;

const std::string* TComponents::ControlById(int id) const {
    for (const auto& [n, c] : map_.ControlsInOrder())
        if (c->Id() == id) return &n;
    return nullptr;
}

TWinTimer* TComponents::TimerById(UINT_PTR id, std::string* name) const {
    for (const auto& [n, t] : map_.Timers())
        if (t->Id() == id) {
            if (name) *name = n;
            return t.get();
        }
    return nullptr;
}

}  // namespace forms::win32
