// A small program on our form layer (Win32 or X11) whose handlers fail on
// purpose, to show how the layer reports errors raised inside its loop.
//
//   error-probe ticks FILE      every tick of a 20 ms timer writes the tick
//                               count to FILE, then fails with "tick N failed"
//   error-probe alternate FILE  every second tick fails with "odd tick failed"
//   error-probe create FILE     FormCreate fails with "creation failed"; the
//                               ticks only count
// The application title is "Error probe", the form's caption "Probe form".
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>

#ifdef _WIN32
#include "platform/win32/Win32Backend.h"
#else
#include "platform/x11/X11Backend.h"
#endif

namespace {

class TProbe : public forms::TFormClass {
public:
    TProbe(std::string mode, std::string file) : mode_(std::move(mode)), file_(std::move(file)) {
        desc_.name = "ProbeForm";
        desc_.caption = "Probe form";
        desc_.borderStyle = forms::TBorderStyle::bsSingle;
        desc_.position = forms::TPosition::poDesigned;
        desc_.left = 40, desc_.top = 40;
        desc_.clientWidth = 240, desc_.clientHeight = 120;
        desc_.events = {{forms::TEvent::OnCreate, "FormCreate"}};
        forms::TComponentDesc timer;
        timer.kind = forms::TComponentKind::Timer;
        timer.name = "Tick";
        timer.interval = 20;
        timer.events = {{forms::TEvent::OnTimer, "TickTimer"}};
        desc_.components = {timer};
    }
    const forms::TFormDesc& Description() const override { return desc_; }
    void Attach(forms::TForm&) override {}
    forms::THandlerTable Handlers() override {
        return {{"FormCreate",
                 [this](forms::TEventArgs&) {
                     if (mode_ == "create") throw std::runtime_error("creation failed");
                 }},
                {"TickTimer", [this](forms::TEventArgs&) { Tick(); }}};
    }

private:
    void Tick() {
        ++ticks_;
        if (std::FILE* f = std::fopen(file_.c_str(), "w")) {
            std::fprintf(f, "%d\n", ticks_);
            std::fclose(f);
        }
        if (mode_ == "ticks") throw std::runtime_error("tick " + std::to_string(ticks_) + " failed");
        if (mode_ == "alternate" && ticks_ % 2) throw std::runtime_error("odd tick failed");
    }

    forms::TFormDesc desc_;
    std::string mode_, file_;
    int ticks_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc == 3 ? argv[1] : "";
    if (mode != "ticks" && mode != "alternate" && mode != "create") {
        std::fprintf(stderr, "usage: error-probe ticks|alternate|create FILE\n");
        return 2;
    }
#ifdef _WIN32
    auto app = forms::win32::Backend().NewApplication();
#else
    auto app = forms::x11::Backend().NewApplication();
#endif
    app->SetTitle("Error probe");
    app->CreateForm(std::make_unique<TProbe>(mode, argv[2]));
    app->Run();
    return 0;
}
