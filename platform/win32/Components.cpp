#include "platform/win32/Components.h"

#include <stdexcept>

#include "platform/win32/Image.h"
#include "platform/win32/Label.h"
#include "platform/win32/Timer.h"

namespace forms::win32 {

namespace {

template <typename T>
T& Named(const std::map<std::string, std::unique_ptr<T>>& in, const std::string& name) {
    auto it = in.find(name);
    if (it == in.end()) throw std::out_of_range("the form has no component " + name);
    return *it->second;
}

}  // namespace

TComponents::TComponents(TComponentSite& site, const TFormDesc& desc) {
    UINT_PTR nextTimerId = 1;
    for (const TComponentDesc& c : desc.components) {
        switch (c.kind) {
        case TComponentKind::Timer:
            timers_[c.name] = std::make_unique<TWinTimer>(site.Handle(), nextTimerId++, c.interval, c.enabled);
            break;
        case TComponentKind::Label: {
            labels_[c.name] = NewLabel(site, c);
            break;
        }
        case TComponentKind::Image: {
            images_[c.name] = NewImage(site, c);
            break;
        }
        }
    }
}

TComponents::~TComponents() = default;

TTimer& TComponents::Timer(const std::string& name) const { return Named(timers_, name); }
TLabel& TComponents::Label(const std::string& name) const { return Named(labels_, name); }
TImage& TComponents::Image(const std::string& name) const { return Named(images_, name); }

TWinTimer* TComponents::TimerById(UINT_PTR id, std::string* name) const {
    for (const auto& [n, t] : timers_)
        if (t->Id() == id) {
            if (name) *name = n;
            return t.get();
        }
    return nullptr;
}

}  // namespace forms::win32
