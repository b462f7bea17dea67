#pragma once
#include <ostream>

#include "tools/render/RenderOptions.h"

namespace render {

// Renders the frames of options.frames and writes each to the file the
// output pattern names for it. Throws UsageError when a file cannot be
// written; the files of earlier frames stay, whole.
void WriteFrames(const RenderOptions& options, std::ostream& log);

}  // namespace render
