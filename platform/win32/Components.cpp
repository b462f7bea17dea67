#include "platform/win32/Components.h"

#include "platform/win32/Controls.h"
#include "platform/win32/Image.h"
#include "platform/win32/Label.h"
#include "platform/win32/Timer.h"

namespace forms::win32 {

TComponents::TComponents(TComponentSite& site, const TFormDesc& desc, TFormCore& core) {
    UINT_PTR nextTimerId = 1;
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
