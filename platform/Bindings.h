#pragma once
// Which handler each event of a form and of its components calls: the names
// in a form description resolved against the form's handler table; the form
// core's part (FormCore.h). An unknown handler name is a programming error of
// the form's code and throws std::logic_error when the form is built.
#include <map>
#include <stdexcept>
#include <string>
#include <utility>

#include "platform/form.h"

namespace forms {

class TBindings {
public:
    TBindings() = default;
    TBindings(const TFormDesc& desc, const THandlerTable& table) {
        Add(desc.name, desc.events, table);
        for (const auto& c : desc.components) Add(c.name, c.events, table);
    }

    // The handler bound to `event` of `sender` (the form's or a component's
    // name), or nullptr.
    const THandler* Find(const std::string& sender, TEvent event) const {
        auto it = bound_.find({sender, event});
        return it == bound_.end() ? nullptr : &it->second;
    }
    bool Has(const std::string& sender, TEvent event) const { return Find(sender, event) != nullptr; }

private:
    void Add(const std::string& sender, const std::vector<TEventBinding>& events, const THandlerTable& table) {
        for (const auto& b : events) {
            auto it = table.find(b.handler);
            if (it == table.end() || !it->second)
                throw std::logic_error("the form has no handler " + b.handler + " for an event of " + sender);
            bound_[{sender, b.event}] = it->second;
        }
    }

    std::map<std::pair<std::string, TEvent>, THandler> bound_;
};

}  // namespace forms
