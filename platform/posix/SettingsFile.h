#pragma once
// The settings file on Linux: where it lives, reading it without ever
// failing, and rewriting it atomically (a temporary file beside it, then a
// rename, so a reader sees the old file or the new one, never a part).
#include <iosfwd>
#include <string>

#include "platform/Settings.h"

namespace forms::posix {

// $XDG_CONFIG_HOME/veltrane/veltrane.conf, or ~/.config/veltrane/veltrane.conf
// when XDG_CONFIG_HOME is unset, empty or relative (as the base directory
// rules say); empty when neither gives a place.
std::string SettingsFilePath(const char* xdgConfigHome, const char* home);

// The settings in `path`; defaults when it is missing or unreadable, and when
// it is malformed, then with one line on `warnings`.
TSaverSettings LoadSettingsFile(const std::string& path, std::ostream& warnings);

// Writes `settings` into `path`, keeping the file's other lines; makes the
// folder (private to the user) when missing. False, with the old file left
// as it was, when anything fails, also when the old file cannot be read.
bool StoreSettingsFile(const std::string& path, const TSaverSettings& settings);

// The user's settings file, where XDG_CONFIG_HOME and HOME put it; warnings
// go to standard error. The store of every Linux backend.
class TSettingsFileStore final : public TSettingsStore {
public:
    TSaverSettings Load() override;
    bool Store(const TSaverSettings& settings) override;
};

}  // namespace forms::posix
