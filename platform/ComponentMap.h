#pragma once
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/FormCore.h"
#include "platform/form.h"

namespace forms {

// The components of one form as its builder keeps them: owned by name in the
// builder's own types, each handed to the core when it is made, so the
// handlers find it there under the same name. Backends and the tests' fake
// form build through it.
//
// Check boxes and buttons are the builder's controls (ControlT, their common
// base), kept together in the description's order, the order of Tab. A check
// box is handed to the core as its TCheckBox; a button is not handed on, the
// form's bindings are all it needs.
template <class TimerT, class LabelT, class ImageT, class ControlT>
class TComponentMap {
public:
    template <class T>
    using Map = std::map<std::string, std::unique_ptr<T>>;
    using Controls = std::vector<std::pair<std::string, std::unique_ptr<ControlT>>>;

    // Makes every component of the description in order, each with the
    // maker for its kind (called with its TComponentDesc). The check box
    // maker's type derives from both ControlT and TCheckBox.
    template <class MakeTimer, class MakeLabel, class MakeImage, class MakeCheckBox, class MakeButton>
    void Build(const TFormDesc& desc, TFormCore& core, MakeTimer&& makeTimer, MakeLabel&& makeLabel,
               MakeImage&& makeImage, MakeCheckBox&& makeCheckBox, MakeButton&& makeButton) {
        for (const TComponentDesc& c : desc.components) {
            switch (c.kind) {
            case TComponentKind::Timer: core.Add(c.name, *(timers_[c.name] = makeTimer(c))); break;
            case TComponentKind::Label: core.Add(c.name, *(labels_[c.name] = makeLabel(c))); break;
            case TComponentKind::Image: core.Add(c.name, *(images_[c.name] = makeImage(c))); break;
            case TComponentKind::CheckBox: {
                auto box = makeCheckBox(c);
                core.Add(c.name, static_cast<TCheckBox&>(*box));
                controls_.emplace_back(c.name, std::move(box));
                break;
            }
            case TComponentKind::Button: controls_.emplace_back(c.name, makeButton(c)); break;
            }
        }
    }

    const Map<TimerT>& Timers() const { return timers_; }
    const Map<LabelT>& Labels() const { return labels_; }
    const Map<ImageT>& Images() const { return images_; }
    const Controls& ControlsInOrder() const { return controls_; }
    // The component of that name, or nullptr.
    TimerT* FindTimer(const std::string& name) const { return Find(timers_, name); }
    LabelT* FindLabel(const std::string& name) const { return Find(labels_, name); }
    ImageT* FindImage(const std::string& name) const { return Find(images_, name); }
    ControlT* FindControl(const std::string& name) const {
        for (const auto& [n, control] : controls_)
            if (n == name) return control.get();
        return nullptr;
    }

    // Destroys the components: controls, labels and images before the timers.
    void Clear() {
        controls_.clear();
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
    Controls controls_;
};

}  // namespace forms
