/*
 * Decides whether Wayland can serve this session and builds the application on one compositor
 * connection. The connection is opened on first need, by the probe or by the application, and then
 * shared: the backend owns it, and the application is handed a reference to it.
 */
#include "platform/wayland/WaylandBackend.h"

#include <cstdlib>
#include <stdexcept>
#include <string>

#include "platform/posix/SettingsFile.h"
#include "platform/wayland/Application.h"
#include "platform/wayland/Display.h"

namespace forms::wayland {

namespace {

class TWaylandBackend final : public TBackend {
public:
    const char* Name() const override { return "wayland"; }
    std::string DisplayName() const override {
        const char* name = std::getenv("WAYLAND_DISPLAY");
        return name && *name ? name : "wayland-0";
    }
    // A session whose WAYLAND_DISPLAY names a compositor that answers.
    bool Answers() override {
        const char* name = std::getenv("WAYLAND_DISPLAY");
        // With the variable unset or empty no connection is tried here, while NewApplication tries
        // one all the same.
        return name && *name && Connection();
    }
    std::unique_ptr<TApplication> NewApplication() override {
        if (!Connection()) {
            const char* name = std::getenv("WAYLAND_DISPLAY");
            throw std::runtime_error(std::string("cannot connect to the Wayland compositor \"") +
                                     (name && *name ? name : "wayland-0") + "\"");
        }
        return std::make_unique<TWlApplication>(*display_);
    }
    TSettingsStore& Settings() override { return settings_; }

private:
    TWlDisplay* Connection() {
        // A failed attempt leaves this null, so the next call tries again.
        if (!display_) display_ = TWlDisplay::Connect();
        return display_.get();
    }

    std::unique_ptr<TWlDisplay> display_;
    posix::TSettingsFileStore settings_;
};

}  // namespace

TBackend& Backend() {
    static TWaylandBackend backend;
    return backend;
}

}  // namespace forms::wayland
