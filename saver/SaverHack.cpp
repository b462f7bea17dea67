/*
 * Renders each frame straight into the daemon's picture; a resize simply runs Init again.
 */
#include "saver/SaverHack.h"

#include "saver/MForm_unit.h"

void TSaverHack::Init(int width, int height) { animation_.InitAnimation(width, height); }

int TSaverHack::Draw(forms::TBitmap& picture) {
    const TChangedParts* changed = parts_.From(RenderFrameInto(animation_, picture));
    // Stays null when the whole picture changed, so there are no rectangles to list.
    changed_ = changed ? &changed->Rects() : nullptr;
    return kFrameMilliseconds;
}

void TSaverHack::Reshape(int width, int height) { Init(width, height); }

void TSaverHack::Free() { animation_.FinalizeAnimation(); }
