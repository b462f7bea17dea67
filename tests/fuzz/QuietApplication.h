#pragma once
// A backend for start-up fuzzing: its application builds no forms and shows
// nothing, and its preview only tells which window it was given, so only the
// choice of mode and the reading of arguments run.
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/Backend.h"
#include "platform/form.h"

class QuietApplication : public forms::TApplication {
public:
    std::string Title() const override { return {}; }
    void SetTitle(const std::string&) override {}
    forms::TForm& CreateForm(std::unique_ptr<forms::TFormClass>) override { throw std::logic_error("no forms"); }
    void Run() override {}
    void Terminate() override {}
    forms::TSystem& System() override { throw std::logic_error("no system"); }
};

class QuietBackend : public forms::TBackend, forms::TPreviewPart {
public:
    // Told the preview's window; the preview then ends at once.
    std::function<void(std::int32_t)> onPreview;

    const char* Name() const override { return "quiet"; }
    std::unique_ptr<forms::TApplication> NewApplication() override { return std::make_unique<QuietApplication>(); }
    forms::TSettingsStore& Settings() override { return settings_; }
    forms::TPreviewPart* Preview() override { return this; }
    bool SetupDialog() const override { return true; }
    std::unique_ptr<preview::PreviewHost> OpenHost(std::int32_t hostWindow) override {
        if (onPreview) onPreview(hostWindow);
        return nullptr;
    }

private:
    struct : forms::TSettingsStore {
        forms::TSaverSettings Load() override { return {}; }
        std::string Store(const forms::TSaverSettings&) override { return {}; }
    } settings_;
};
