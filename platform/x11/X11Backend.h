#pragma once
// The X11 backend: the saver, the setup dialog, the preview in a host window
// and hack mode, on Xlib.
#include "platform/Backend.h"

namespace forms::x11 {

TBackend& Backend();

}  // namespace forms::x11
