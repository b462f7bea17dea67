#pragma once
// The user's settings of the saver, kept between runs: on Windows in the
// registry (HKCU\Software\Veltrane, platform/win32/SettingsStore.cpp), on
// Linux in $XDG_CONFIG_HOME/veltrane/veltrane.conf (platform/posix/SettingsFile.cpp).
// Start-up reads them once and hands them to the saver and the setup dialog
// as a value. The text of the Linux file is read and written here, the same
// everywhere.
#include <string>
#include <vector>

namespace forms {

struct TSaverSettings {
    bool animateEveryMonitor = false;
};

// Where a backend keeps the settings (TBackend::Settings); the tests use a fake.
class TSettingsStore {
public:
    virtual ~TSettingsStore() = default;
    // Never fails: missing or unreadable -> defaults; what is malformed gets
    // a warning line on stderr and counts as missing.
    virtual TSaverSettings Load() = 0;
    // Stores them atomically. Empty when stored; else why not, naming the
    // place and the system's reason, and the old settings stay as they were.
    virtual std::string Store(const TSaverSettings& settings) = 0;
};

// ------------------------------------------------ the Linux file's text

// Lines of `key=value`; blank lines and lines starting with '#' are
// comments; spaces around key and value and a trailing carriage return do
// not count. The one key known is "animate-every-monitor", true or false;
// lines of other keys are kept as they are when the file is rewritten. Each
// line is read on its own: a bad one is skipped, the others count.
struct TSettingsText {
    TSaverSettings settings;
    // What is wrong, one entry per bad line, each with its line number.
    std::vector<std::string> problems;
};

TSettingsText ParseSettingsText(const std::string& text);

// `previous` (the file's text, possibly empty or malformed) with the known
// keys set to `settings`: the first line of a key is replaced, later lines of
// it dropped, a missing key appended; every other line stays as it was.
std::string FormatSettingsText(const std::string& previous, const TSaverSettings& settings);

}  // namespace forms
