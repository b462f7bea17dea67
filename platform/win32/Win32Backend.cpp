/*
 * Provides the one backend object of the process, which hands out the application object, its
 * settings store and, through OpenHost, previews inside a host's window. It is its own preview
 * part, so Preview returns the object itself.
 */
#include "platform/win32/Win32Backend.h"

#include <windows.h>

#include "platform/win32/Dpi.h"
#include "platform/win32/PreviewHost.h"
#include "platform/win32/SettingsStore.h"
#include "platform/win32/WinApplication.h"

namespace forms::win32 {

namespace {

class TWin32Backend final : public TBackend, TPreviewPart {
public:
    const char* Name() const override { return "win32"; }
    std::unique_ptr<TApplication> NewApplication() override {
        // The process's DPI awareness has to be set before its first window exists, so this comes
        // ahead of the application object.
        EnablePerMonitorDpiAwareness();
        return std::make_unique<TWinApplication>();
    }
    TSettingsStore& Settings() override { return settings_; }
    TPreviewPart* Preview() override { return this; }
    bool SetupDialog() const override { return true; }

private:
    // Our child window in the host's, MINIBMP from our own module.
    std::unique_ptr<preview::PreviewHost> OpenHost(std::int32_t hostWindow) override {
        HWND host = HostWindowFromNumber(hostWindow);
        // A number that names no existing window yields null before any picture is loaded.
        if (!IsWindow(host)) return nullptr;
        return std::make_unique<Win32PreviewHost>(host, LoadMiniPicture(GetModuleHandleW(nullptr)));
    }

    TRegistrySettingsStore settings_;
};

}  // namespace

TBackend& Backend() {
    static TWin32Backend backend;
    return backend;
}

}  // namespace forms::win32
