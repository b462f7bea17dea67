// Placeholder until the preview exists on this platform.
#include <stdexcept>

#include "preview/Preview.h"

int RunPreviewRoad(vcl::TApplication&, std::int32_t) { throw std::runtime_error("the preview is not built yet"); }
