#pragma once
// The box that shows an error raised by a handler inside the message loop.
#include <windows.h>

#include <string>

namespace forms::win32 {

// Shows `message` in a stop box titled `title`, owned by `owner`, and returns
// when it is closed; its own loop keeps handling ticks and input meanwhile.
// The error policy sees that no second box is stacked on an open one.
void ShowErrorBox(HWND owner, const std::string& title, const std::string& message);

}  // namespace forms::win32
