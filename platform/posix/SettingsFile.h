#pragma once
// The settings file on Linux: where it lives, reading it without ever
// failing, and rewriting it atomically (platform/posix/ReplaceFile.h).
#include <iosfwd>
#include <string>

#include "platform/Settings.h"

namespace forms::posix {

// $XDG_CONFIG_HOME/veltrane/veltrane.conf, or ~/.config/veltrane/veltrane.conf
// when XDG_CONFIG_HOME is unset, empty or relative (as the base directory
// rules say); empty when neither gives a place.
std::string SettingsFilePath(const char* xdgConfigHome, const char* home);

// The settings in `path`; defaults when it is missing or unreadable. Only its
// first 64 KB are read (one line on `warnings` when it holds more); each
// malformed line gets one line on `warnings` and is skipped.
TSaverSettings LoadSettingsFile(const std::string& path, std::ostream& warnings);

// Writes `settings` into `path` (through a link, which stays), keeping the
// file's other lines; makes the folder (private to the user) when missing.
// Empty when done; else the place and the reason, with the old file left as
// it was, also when the old file cannot be read whole.
std::string StoreSettingsFile(const std::string& path, const TSaverSettings& settings);

// The user's settings file, where XDG_CONFIG_HOME and HOME put it; warnings
// go to standard error. The store of every Linux backend.
class TSettingsFileStore final : public TSettingsStore {
public:
    TSaverSettings Load() override;
    std::string Store(const TSaverSettings& settings) override;
};

}  // namespace forms::posix
