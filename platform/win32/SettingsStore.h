#pragma once
// The settings on Windows: values under HKCU\Software\Veltrane. Each value is
// written by one registry call, which the registry makes atomic.
#include "platform/Settings.h"

namespace forms::win32 {

class TRegistrySettingsStore final : public TSettingsStore {
public:
    TSaverSettings Load() override;
    std::string Store(const TSaverSettings& settings) override;
};

}  // namespace forms::win32
