#pragma once
// What the first argument asks the program to do.
#include <cstdint>
#include <string>

enum TRunMode : std::uint8_t { rmPassword = 0, rmPreview = 1, rmSetup = 2, rmSaver = 3 };

// Arg1 is already upper-cased. Anything unrecognised runs the saver.
TRunMode DecideRunMode(const std::string& arg1);
