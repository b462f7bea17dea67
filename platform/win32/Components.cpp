#include "platform/win32/Components.h"

#include "platform/win32/Controls.h"
#include "platform/win32/Image.h"
#include "platform/win32/Label.h"
#include "platform/win32/Timer.h"

namespace forms::win32 {

TComponents::TComponents(TComponentSite& site, const TFormDesc& desc, TFormCore& core) {
    UINT_PTR nextTimerId = 1;
    int nextControlId = 100;
    for (const TComponentDesc& c : desc.components) {
        switch (c.kind) {
        case TComponentKind::Timer:
            core.Add(c.name, *(timers_[c.name] = std::make_unique<TWinTimer>(site.Handle(), nextTimerId++, c.interval,
                                                                             c.enabled)));
            break;
        case TComponentKind::Label: core.Add(c.name, *(labels_[c.name] = NewLabel(site, c))); break;
        case TComponentKind::Image: core.Add(c.name, *(images_[c.name] = NewImage(site, c))); break;
        case TComponentKind::CheckBox: {
            auto box = std::make_unique<TWinCheckBox>(site, c, ControlId(c, nextControlId));
            core.Add(c.name, static_cast<TCheckBox&>(*box));
            controls_[c.name] = std::move(box);
            break;
        }
        case TComponentKind::Button:
            controls_[c.name] = std::make_unique<TWinButton>(site, c, ControlId(c, nextControlId));
            break;
        }
    }
}

TComponents::~TComponents() = default;

const std::string* TComponents::ControlById(int id) const {
    for (const auto& [n, c] : controls_)
        if (c->Id() == id) return &n;
    return nullptr;
}


TWinTimer* TComponents::TimerById(UINT_PTR id, std::string* name) const {
    for (const auto& [n, t] : timers_)
        if (t->Id() == id) {
            if (name) *name = n;
            return t.get();
        }
    return nullptr;
}

}  // namespace forms::win32
