#pragma once
// A frame on a vector path: the iteration shared out row by row among the
// worker pool, then the mirror and palette passes in bands of rows.
#include "engine/FramePicture.h"
#include "engine/Kernels.h"

namespace engine {

// Whether the vector paths handle a map of this size (cells are addressed
// with 31 bits); larger maps take the reference path.
bool FastPathFits(int width, int height);

// Work on the animation state (MapWidth, EscapeMap, ParamRe, StepX, ...).
// mirror fills the rest of the map from its computed half, which must be in
// place (iterated in the same call, or restored). frame may be null when
// paint is false.
void FastFrame(const KernelSet& kernels, bool iterate, bool mirror, bool paint, const FramePicture* frame);

}  // namespace engine
