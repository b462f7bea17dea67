/*
 * Looks up a form's components by name and runs its bound handlers, turning what they throw into
 * calls on the error policy. Rest changes and close requests both go through Fire, so a failing
 * handler cannot throw past them. Fire's result matters to Close, while Report and ReportCovers
 * ignore it.
 */
#include "platform/FormCore.h"

#include <exception>
#include <new>
#include <stdexcept>
#include <typeinfo>

namespace forms {

namespace {

template <typename T>
T& Named(const std::map<std::string, T*>& in, const char* kind, const std::string& name, const std::string& form) {
    auto it = in.find(name);
    if (it == in.end()) throw std::out_of_range(std::string("no ") + kind + " " + name + " on " + form);
    return *it->second;
}

}  // namespace

TTimer& TFormCore::Timer(const std::string& name) const { return Named(timers_, "timer", name, name_); }
TLabel& TFormCore::Label(const std::string& name) const { return Named(labels_, "label", name, name_); }
TImage& TFormCore::Image(const std::string& name) const { return Named(images_, "image", name, name_); }
TCheckBox& TFormCore::CheckBox(const std::string& name) const { return Named(checkBoxes_, "check box", name, name_); }

bool TFormCore::Fire(const std::string& sender, TEvent event, TEventArgs& args) {
    const THandler* handler = bindings_.Find(sender, event);
    if (!handler) return true;
    args.sender = sender;
    // The first firing creates the record; later firings of the same sender and event reuse it. A
    // map reference stays valid when a handler fires other events and adds records.
    THandlerRecord& record = records_[{sender, event}];
    try {
        (*handler)(args);
        errors_.Succeeded(record);
        return true;
    } catch (const std::bad_alloc& e) {
        // This catch must precede std::exception, its base. A plain bad_alloc gets fixed text; a
        // derived class keeps its own message.
        errors_.Fatal(typeid(e) == typeid(std::bad_alloc) ? "not enough memory" : e.what());
    } catch (const std::exception& e) {
        errors_.Failed(record, e.what(), event == TEvent::OnClick);
    } catch (...) {
        errors_.Failed(record, "unknown error in a handler of " + sender, event == TEvent::OnClick);
    }
    return false;
}

void TFormCore::Report(TRestReason reason, bool holds) {
    TEventArgs args;
    // If DisplayOff and then Obscured are reported, only the first fires OnRest, and OnWake waits
    // until both are cleared.
    switch (rest_.Report(reason, holds)) {
    case TRestChange::Same: return;
    case TRestChange::Rest: Fire(TEvent::OnRest, args); return;
    case TRestChange::Wake: Fire(TEvent::OnWake, args); return;
    }
}

void TFormCore::ReportCovers(const TRestChanges& changes) {
    TEventArgs rest, wake;
    if (changes.rested) Fire(TEvent::OnRest, rest);
    if (changes.woke) Fire(TEvent::OnWake, wake);
}

TCloseOutcome TFormCore::Close(bool mainForm) {
    TEventArgs args;
    args.action = TCloseAction::caHide;
    // With no OnClose handler Fire returns true and caHide stands, so the form still closes.
    if (!Fire(TEvent::OnClose, args)) return TCloseOutcome::Keep;
    switch (args.action) {
    case TCloseAction::caNone: return TCloseOutcome::Keep;
    case TCloseAction::caMinimize: return TCloseOutcome::Minimize;
    case TCloseAction::caHide:
    case TCloseAction::caFree: break;
    }
    return mainForm ? TCloseOutcome::EndProgram : TCloseOutcome::Hide;
}

}  // namespace forms
