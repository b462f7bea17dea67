/*
 * Keeps the saver's settings as a DWORD value in the current user's registry. Load falls back to
 * the defaults of TSaverSettings whenever the key or value is absent or unusable, so it reports no
 * failure to its caller. Store returns an empty string on success, otherwise the registry path and
 * the system's reason.
 */
#include "platform/win32/SettingsStore.h"

#include <windows.h>

#include <cstdio>
#include <string>

namespace forms::win32 {

namespace {

constexpr const wchar_t* kKey = L"Software\\Veltrane";
constexpr const wchar_t* kAnimateEveryMonitor = L"AnimateEveryMonitor";
constexpr const char* kKeyText = "HKCU\\Software\\Veltrane";

// The system's text for an error code, without its line end.
std::string SystemMessage(LONG code) {
    char* text = nullptr;
    // With ALLOCATE_BUFFER the system allocates the text and writes its address into `text`, hence
    // the cast and the LocalFree. Inserts are ignored because no arguments are passed for them.
    const DWORD length = FormatMessageA(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
        static_cast<DWORD>(code), 0, reinterpret_cast<char*>(&text), 0, nullptr);
    std::string message = length ? std::string(text, length) : "error " + std::to_string(code);
    if (text) LocalFree(text);
    // "Access is denied." with its line end becomes "Access is denied".
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r' || message.back() == '.'))
        message.pop_back();
    return message;
}

}  // namespace

TSaverSettings TRegistrySettingsStore::Load() {
    TSaverSettings settings;
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, kKey, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) return settings;
    DWORD type = 0, value = 0, size = sizeof value;
    const LONG read = RegQueryValueExW(key, kAnimateEveryMonitor, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size);
    RegCloseKey(key);
    // A value never stored is an ordinary case and gets no message, unlike one of the wrong type,
    // size or range, such as a DWORD of 2.
    if (read == ERROR_FILE_NOT_FOUND) return settings;
    if (read != ERROR_SUCCESS || type != REG_DWORD || size != sizeof value || value > 1) {
        std::fprintf(stderr, "veltrane: HKCU\\Software\\Veltrane\\AnimateEveryMonitor is not a DWORD of 0 or 1; using the default\n");
        return settings;
    }
    settings.animateEveryMonitor = value == 1;
    return settings;
}

std::string TRegistrySettingsStore::Store(const TSaverSettings& settings) {
    HKEY key = nullptr;
    // Opens the key if it exists and creates it otherwise, so a first Store needs no preparation.
    LONG result = RegCreateKeyExW(HKEY_CURRENT_USER, kKey, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_SET_VALUE, nullptr,
                                  &key, nullptr);
    if (result != ERROR_SUCCESS) return std::string(kKeyText) + ": " + SystemMessage(result);
    const DWORD value = settings.animateEveryMonitor ? 1 : 0;
    result = RegSetValueExW(key, kAnimateEveryMonitor, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
    RegCloseKey(key);
    if (result != ERROR_SUCCESS) return std::string(kKeyText) + "\\AnimateEveryMonitor: " + SystemMessage(result);
    return {};
}

}  // namespace forms::win32
