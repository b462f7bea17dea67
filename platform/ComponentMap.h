#pragma once
#include <map>
#include <memory>
#include <string>

#include "platform/FormCore.h"
#include "platform/form.h"

namespace forms {

// The components of one form as its builder keeps them: owned by name in the
// builder's own types, each handed to the core when it is made, so the
// handlers find it there under the same name. Backends and the tests' fake
// form build through it.
template <class TimerT, class LabelT, class ImageT>
class TComponentMap {
public:
    template <class T>
    using Map = std::map<std::string, std::unique_ptr<T>>;

    // Makes every component of the description in order, each with the
    // maker for its kind (called with its TComponentDesc).
    template <class MakeTimer, class MakeLabel, class MakeImage>
    void Build(const TFormDesc& desc, TFormCore& core, MakeTimer&& makeTimer, MakeLabel&& makeLabel,
               MakeImage&& makeImage) {
        for (const TComponentDesc& c : desc.components) {
            switch (c.kind) {
            case TComponentKind::Timer: core.Add(c.name, *(timers_[c.name] = makeTimer(c))); break;
            case TComponentKind::Label: core.Add(c.name, *(labels_[c.name] = makeLabel(c))); break;
            case TComponentKind::Image: core.Add(c.name, *(images_[c.name] = makeImage(c))); break;
            }
        }
    }

    const Map<TimerT>& Timers() const { return timers_; }
    const Map<LabelT>& Labels() const { return labels_; }
    const Map<ImageT>& Images() const { return images_; }
    // The component of that name, or nullptr.
    TimerT* FindTimer(const std::string& name) const { return Find(timers_, name); }
    LabelT* FindLabel(const std::string& name) const { return Find(labels_, name); }
    ImageT* FindImage(const std::string& name) const { return Find(images_, name); }

    // Destroys the components, labels and images before the timers.
    void Clear() {
        labels_.clear();
        images_.clear();
        timers_.clear();
    }
    ~TComponentMap() { Clear(); }

private:
    template <class T>
    static T* Find(const Map<T>& map, const std::string& name) {
        auto it = map.find(name);
        return it == map.end() ? nullptr : it->second.get();
    }

    Map<TimerT> timers_;
    Map<LabelT> labels_;
    Map<ImageT> images_;
};

}  // namespace forms
