#pragma once
// The user's settings of the saver, kept between runs: on Windows in the
// registry (HKCU\Software\Veltrane, platform/win32/SettingsStore.cpp), on
// Linux in $XDG_CONFIG_HOME/veltrane/veltrane.conf (platform/posix/SettingsFile.cpp).
// Start-up reads them once and hands them to the saver and the setup dialog
// as a value. The text of the Linux file is read and written here, the same
// everywhere.
#include <string>

namespace forms {

struct TSaverSettings {
    bool animateEveryMonitor = false;
};

// Where a backend keeps the settings (TBackend::Settings); the tests use a fake.
class TSettingsStore {
public:
    virtual ~TSettingsStore() = default;
    // Never fails: missing or unreadable -> defaults, a malformed store ->
    // one warning line on stderr and defaults.
    virtual TSaverSettings Load() = 0;
    // Stores them atomically; false when they could not be written.
    virtual bool Store(const TSaverSettings& settings) = 0;
};

// ------------------------------------------------ the Linux file's text

// Lines of `key=value`; blank lines and lines starting with '#' are
// comments; spaces around key and value and a trailing carriage return do
// not count. The one key known is "animate-every-monitor", true or false;
// lines of other keys are kept as they are when the file is rewritten.
struct TSettingsText {
    TSaverSettings settings;
    // Empty when well formed; else what is wrong, with its line number,
    // and `settings` holds the defaults.
    std::string problem;
};

TSettingsText ParseSettingsText(const std::string& text);

// `previous` (the file's text, possibly empty or malformed) with the known
// keys set to `settings`: the first line of a key is replaced, later lines of
// it dropped, a missing key appended; every other line stays as it was.
std::string FormatSettingsText(const std::string& previous, const TSaverSettings& settings);

}  // namespace forms
