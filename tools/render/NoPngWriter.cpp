// Builds without libpng (the Windows ones) offer .ppm and .bmp only; the
// command line refuses .png there before anything is rendered.
#include "tools/render/PictureWriters.h"

namespace render {

bool PngAvailable() { return false; }

bool WritePng(const engine::FramePicture&, ByteSink&) { return false; }

}  // namespace render
