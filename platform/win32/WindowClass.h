#pragma once
// The program's window classes, registered once each, all on the same API.
#include <windows.h>

namespace forms::win32 {

// Registers the class `name` of this module with the arrow cursor the first
// time it is asked for; later calls do nothing. False when the system
// refuses it.
bool RegisterWindowClass(const char* name, WNDPROC proc, UINT style = 0);

}  // namespace forms::win32
