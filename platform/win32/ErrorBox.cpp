/*
 * Wraps the system's modal message box, with OK as its one button.
 */
#include "platform/win32/ErrorBox.h"

namespace forms::win32 {

void ShowErrorBox(HWND owner, const std::string& title, const std::string& message) {
    MessageBoxA(owner, message.c_str(), title.c_str(), MB_OK | MB_ICONSTOP);
}

}  // namespace forms::win32
