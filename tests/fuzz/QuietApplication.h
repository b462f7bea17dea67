#pragma once
// An application object for start-up fuzzing: it builds no forms and shows
// nothing, so only the choice of mode and the reading of arguments run.
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/form.h"

class QuietApplication : public forms::TApplication {
public:
    void Initialize() override {}
    std::string Title() const override { return {}; }
    void SetTitle(const std::string&) override {}
    forms::TForm& CreateForm(std::unique_ptr<forms::TFormClass>) override { throw std::logic_error("no forms"); }
    void Run() override {}
    void Terminate() override {}
    forms::TSystem& System() override { throw std::logic_error("no system"); }
};
