#pragma once
// A settings store for the setup dialog's tests: starts from given settings,
// records every store, and can be made to fail.
#include <vector>

#include "platform/Settings.h"

namespace fakes {

class FakeSettingsStore : public forms::TSettingsStore {
public:
    forms::TSaverSettings current;
    std::vector<forms::TSaverSettings> stored;  // every successful store, in order
    bool failStores = false;
    int loads = 0;

    forms::TSaverSettings Load() override {
        ++loads;
        return current;
    }
    bool Store(const forms::TSaverSettings& settings) override {
        if (failStores) return false;
        stored.push_back(settings);
        current = settings;
        return true;
    }
};

}  // namespace fakes
