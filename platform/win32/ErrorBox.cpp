#include "platform/win32/ErrorBox.h"

namespace forms::win32 {

namespace {
bool boxOpen = false;
}

bool ShowErrorBox(HWND owner, const std::string& title, const std::string& message) {
    if (boxOpen) return false;
    boxOpen = true;
    MessageBoxA(owner, message.c_str(), title.c_str(), MB_OK | MB_ICONSTOP);
    boxOpen = false;
    return true;
}

}  // namespace forms::win32
