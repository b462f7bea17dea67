#include "platform/win32/Components.h"

#include "platform/win32/Image.h"
#include "platform/win32/Label.h"
#include "platform/win32/Timer.h"

namespace forms::win32 {

TComponents::TComponents(TComponentSite& site, const TFormDesc& desc, TFormCore& core) {
    UINT_PTR nextTimerId = 1;
    for (const TComponentDesc& c : desc.components) {
        switch (c.kind) {
        case TComponentKind::Timer:
            core.Add(c.name, *(timers_[c.name] = std::make_unique<TWinTimer>(site.Handle(), nextTimerId++, c.interval,
                                                                             c.enabled)));
            break;
        case TComponentKind::Label: core.Add(c.name, *(labels_[c.name] = NewLabel(site, c))); break;
        case TComponentKind::Image: core.Add(c.name, *(images_[c.name] = NewImage(site, c))); break;
        }
    }
}

TComponents::~TComponents() = default;


TWinTimer* TComponents::TimerById(UINT_PTR id, std::string* name) const {
    for (const auto& [n, t] : timers_)
        if (t->Id() == id) {
            if (name) *name = n;
            return t.get();
        }
    return nullptr;
}

}  // namespace forms::win32
