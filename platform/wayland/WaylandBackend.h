#pragma once
// The Wayland backend: the saver on libwayland-client, a surface on every
// output. The setup dialog, the preview and hack mode it lacks: they stay
// with X11 (XWayland).
#include "platform/Backend.h"

namespace forms::wayland {

TBackend& Backend();

}  // namespace forms::wayland
