#pragma once
// Where a frame is painted: straight into the memory a picture is shown from,
// in the screen's own 32-bit form, where the platform offers that; else into
// the picture's 24-bit rows, which drawing then converts. Either way only
// the pixels that changed since the frame painted there before are written,
// and only those parts are shown again.
#include <vector>

#include "engine/Animation.h"
#include "platform/form.h"

// Paints the next frame over the one the animation painted into picture
// before (the first frame after InitAnimation in full); returns what changed.
const engine::FrameChanges& RenderFrameInto(engine::Animation& animation, forms::TBitmap& picture);

// The changed parts as a canvas takes them; kept from frame to frame, so
// that showing a frame allocates nothing.
class TChangedParts {
public:
    // Null when the whole picture changed.
    const std::vector<forms::TRect>* From(const engine::FrameChanges& changes);

private:
    std::vector<forms::TRect> parts_;
};

// Shows the frame picture holds at (0, 0): whole, or only its changed parts.
void ShowFrame(forms::TCanvas& canvas, forms::TBitmap& picture, const std::vector<forms::TRect>* parts);
