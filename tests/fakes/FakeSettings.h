#pragma once
// A settings store for the setup dialog's tests: starts from given settings,
// records every store, and can be made to fail.
#include <string>
#include <vector>

#include "platform/Settings.h"

namespace fakes {

class FakeSettingsStore : public forms::TSettingsStore {
public:
    forms::TSaverSettings current;
    std::vector<forms::TSaverSettings> stored;  // every successful store, in order
    std::string failure;  // non-empty: a store fails, saying this
    int loads = 0;

    forms::TSaverSettings Load() override {
        ++loads;
        return current;
    }
    std::string Store(const forms::TSaverSettings& settings) override {
        if (!failure.empty()) return failure;
        stored.push_back(settings);
        current = settings;
        return {};
    }
};

}  // namespace fakes
