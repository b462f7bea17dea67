#include "platform/win32/SettingsStore.h"

#include <windows.h>

#include <cstdio>

namespace forms::win32 {

namespace {

constexpr const wchar_t* kKey = L"Software\\Veltrane";
constexpr const wchar_t* kAnimateEveryMonitor = L"AnimateEveryMonitor";

}  // namespace

TSaverSettings TRegistrySettingsStore::Load() {
    TSaverSettings settings;
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, kKey, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) return settings;
    DWORD type = 0, value = 0, size = sizeof value;
    const LONG read = RegQueryValueExW(key, kAnimateEveryMonitor, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size);
    RegCloseKey(key);
    if (read == ERROR_FILE_NOT_FOUND) return settings;
    if (read != ERROR_SUCCESS || type != REG_DWORD || size != sizeof value || value > 1) {
        std::fprintf(stderr, "veltrane: HKCU\\Software\\Veltrane\\AnimateEveryMonitor is not a DWORD of 0 or 1; using the default\n");
        return settings;
    }
    settings.animateEveryMonitor = value == 1;
    return settings;
}

bool TRegistrySettingsStore::Store(const TSaverSettings& settings) {
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, kKey, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_SET_VALUE, nullptr, &key,
                        nullptr) != ERROR_SUCCESS)
        return false;
    const DWORD value = settings.animateEveryMonitor ? 1 : 0;
    const LONG written =
        RegSetValueExW(key, kAnimateEveryMonitor, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
    RegCloseKey(key);
    return written == ERROR_SUCCESS;
}

}  // namespace forms::win32
