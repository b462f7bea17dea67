// THROWAWAY STUB until the settings store is merged.
#include <cstdlib>
#include <fstream>
#include <string>
#include "platform/Settings.h"
namespace forms {
// Reads one setting: only a line matching the text exactly turns it on, and an unset variable or
// unreadable file leaves the defaults. Storing always reports failure.
TSaverSettings LoadSaverSettings() {
    TSaverSettings s;
    const char* x = std::getenv("XDG_CONFIG_HOME");
    if (!x) return s;
    std::ifstream in(std::string(x) + "/veltrane/veltrane.conf");
    std::string line;
    while (std::getline(in, line)) if (line == "animate-every-monitor=true") s.animateEveryMonitor = true;
    return s;
}
bool StoreSaverSettings(const TSaverSettings&) { return false; }
}
