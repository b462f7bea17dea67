#pragma once
// The box that shows an error raised by a handler inside the message loop.
#include <windows.h>

#include <string>

namespace forms::win32 {

// Shows `message` in a stop box titled `title`, owned by `owner`, and returns
// when it is closed. While one box is open (its own loop keeps handling ticks
// and input), further errors are not stacked on top: they return at once and
// false tells that they were not shown.
bool ShowErrorBox(HWND owner, const std::string& title, const std::string& message);

}  // namespace forms::win32
