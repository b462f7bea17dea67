#pragma once
// THROWAWAY STUB until the settings store is merged.
namespace forms {
struct TSaverSettings { bool animateEveryMonitor = false; };
TSaverSettings LoadSaverSettings();
bool StoreSaverSettings(const TSaverSettings& settings);
}
