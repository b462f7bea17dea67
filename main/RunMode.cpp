#include "main/RunMode.h"

namespace {

// "/X" or "-X" as the first two characters, or X as the first one.
bool Selects(const std::string& arg, char letter) {
    if (arg.size() >= 2 && (arg[0] == '/' || arg[0] == '-') && arg[1] == letter) return true;
    return !arg.empty() && arg[0] == letter;
}

}  // namespace

TRunMode DecideRunMode(const std::string& arg1) {
    TRunMode mode = rmSaver;
    if (Selects(arg1, 'A')) mode = rmPassword;
    if (Selects(arg1, 'P')) mode = rmPreview;
    if (Selects(arg1, 'C') || arg1.empty()) mode = rmSetup;
    return mode;
}
