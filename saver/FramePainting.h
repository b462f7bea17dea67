#pragma once
// Where a frame is painted: straight into the memory a picture is shown from,
// in the screen's own 32-bit form, where the platform offers that; else into
// the picture's 24-bit rows, which drawing then converts.
#include "engine/Animation.h"
#include "platform/form.h"

void RenderFrameInto(engine::Animation& animation, forms::TBitmap& picture);
