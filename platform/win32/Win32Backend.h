#pragma once
// The Win32 backend: the saver, the setup dialog and the preview in a host
// window, on the Win32 API. Windows has no daemon that runs hacks.
#include "platform/Backend.h"

namespace forms::win32 {

TBackend& Backend();

}  // namespace forms::win32
