/*
 * Hands the rest of the program a single X11 backend object, which supplies the application, the
 * settings store, the preview host and hack mode. Preview() and Hack() return that same object as
 * a narrower interface; those bases are private, so outside code gets at OpenHost, Requested and
 * Run only through these two calls.
 */
#include "platform/x11/X11Backend.h"

#include <cstdint>
#include <cstdlib>

#include "platform/posix/SettingsFile.h"
#include "platform/x11/Connection.h"
#include "platform/x11/HackMode.h"
#include "platform/x11/PreviewHost.h"
#include "platform/x11/X11Application.h"

namespace forms::x11 {

namespace {

class TX11Backend final : public TBackend, TPreviewPart, THackPart {
public:
    const char* Name() const override { return "x11"; }
    std::string DisplayName() const override {
        // getenv gives null when DISPLAY is unset, and a std::string must not be built from null.
        const char* name = std::getenv("DISPLAY");
        return name ? name : "";
    }
    std::unique_ptr<TApplication> NewApplication() override { return std::make_unique<TX11Application>(); }
    TSettingsStore& Settings() override { return settings_; }
    TPreviewPart* Preview() override { return this; }
    THackPart* Hack() override { return this; }
    bool SetupDialog() const override { return true; }

private:
    // Window ids are 32-bit patterns; a negative number names none.
    std::unique_ptr<preview::PreviewHost> OpenHost(std::int32_t hostWindow) override {
        // Zero is refused as well, before Connection::Get() is reached, so a number that names no
        // window never asks for the connection.
        if (hostWindow <= 0) return nullptr;
        return std::make_unique<X11PreviewHost>(Connection::Get().display(),
                                                static_cast<Window>(static_cast<std::uint32_t>(hostWindow)));
    }
    bool Requested(int argc, char** argv) override { return HackModeRequested(argc, argv); }
    int Run(THackClass& hack, int argc, char** argv) override { return RunHackMode(hack, argc, argv); }

    posix::TSettingsFileStore settings_;
};

}  // namespace

TBackend& Backend() {
    // Built on the first call and kept until the process ends, so all callers share one settings_.
    static TX11Backend backend;
    return backend;
}

}  // namespace forms::x11
