#pragma once
// What every form shares, whatever builds its window: its components by
// name, the handlers its description binds, calling them under the error
// policy, and the close sequence. The backends and the tests' fake form
// build their own windows and components and hand them to the core.
#include <map>
#include <string>
#include <utility>

#include "platform/Bindings.h"
#include "platform/ErrorPolicy.h"
#include "platform/Rest.h"
#include "platform/form.h"

namespace forms {

// What a close request comes to; the form's owner carries it out.
enum class TCloseOutcome { Keep, Minimize, Hide, EndProgram };

class TFormCore {
public:
    TFormCore(std::string formName, TErrorPolicy& errors) : name_(std::move(formName)), errors_(errors) {}

    // Components, as the backend builds them; the core does not own them.
    void Add(const std::string& name, TTimer& timer) { timers_[name] = &timer; }
    void Add(const std::string& name, TLabel& label) { labels_[name] = &label; }
    void Add(const std::string& name, TImage& image) { images_[name] = &image; }
    void Add(const std::string& name, TCheckBox& checkBox) { checkBoxes_[name] = &checkBox; }
    // Throw std::out_of_range for an unknown name.
    TTimer& Timer(const std::string& name) const;
    TLabel& Label(const std::string& name) const;
    TImage& Image(const std::string& name) const;
    TCheckBox& CheckBox(const std::string& name) const;

    // Resolves the description's handler names; an unknown one throws
    // std::logic_error.
    void Bind(const TFormDesc& desc, const THandlerTable& table) { bindings_ = TBindings(desc, table); }
    bool Bound(const std::string& sender, TEvent event) const { return bindings_.Has(sender, event); }

    // Calls the handler bound to `event` of `sender` (the form or one of its
    // components), if any. An error it raises is caught and goes to the error
    // policy, and the program goes on. False when the handler failed. Memory
    // that cannot be had (std::bad_alloc) is fatal: TErrorPolicy::Fatal.
    bool Fire(const std::string& sender, TEvent event, TEventArgs& args);
    bool Fire(TEvent event, TEventArgs& args) { return Fire(name_, event, args); }

    // Runs OnClose (which may change the action from caHide): a failed
    // OnClose or caNone keeps the form; caMinimize minimises it; otherwise
    // the main form ends the program and any other form hides.
    TCloseOutcome Close(bool mainForm);

    TErrorPolicy& Errors() { return errors_; }

    // What the platform sees of the form's window, one reason at a time;
    // fires OnRest or OnWake when that decides whether anyone can see it.
    void Report(TRestReason reason, bool holds);
    bool Resting() const { return rest_.Resting(); }
    // What changed among the form's covers: some came to rest, some woke (or
    // a new one came). Fires OnRest, then OnWake, for the form's code to look
    // again at what can be seen.
    void ReportCovers(const TRestChanges& changes);
    // True when the form's code cares: the platform watches the display only then.
    bool WantsRest() const { return Bound(name_, TEvent::OnRest); }

private:
    std::string name_;
    TErrorPolicy& errors_;
    TBindings bindings_;
    TRestState rest_;
    std::map<std::pair<std::string, TEvent>, THandlerRecord> records_;
    std::map<std::string, TTimer*> timers_;
    std::map<std::string, TLabel*> labels_;
    std::map<std::string, TImage*> images_;
    std::map<std::string, TCheckBox*> checkBoxes_;
};

// A backend's form as far as its core answers for it: the components by name
// and whether anyone can see it.
class TCoreForm : public TForm {
public:
    TTimer& Timer(const std::string& name) override { return core_.Timer(name); }
    TLabel& Label(const std::string& name) override { return core_.Label(name); }
    TImage& Image(const std::string& name) override { return core_.Image(name); }
    TCheckBox& CheckBox(const std::string& name) override { return core_.CheckBox(name); }
    bool Resting() const override { return core_.Resting(); }

protected:
    TCoreForm(std::string formName, TErrorPolicy& errors) : core_(std::move(formName), errors) {}

    TFormCore core_;
};

}  // namespace forms
