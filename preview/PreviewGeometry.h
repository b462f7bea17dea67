#pragma once
// Where the preview draws: sizes taken from the host window's rectangle.
#include <cstdint>

#include "base/Rect.h"

namespace preview {

// Right and bottom edges are exclusive, as in a window rectangle.
using base::TRect;

struct TPreviewGeometry {
    std::int32_t PreviewWidth = 0;   // right - left + 1 of the host's window rectangle
    std::int32_t PreviewHeight = 0;  // bottom - top + 1
    // (0, 0, PreviewWidth - 1, PreviewHeight - 1) in the host's client area:
    // the stretch fills right - left by bottom - top pixels, exactly the
    // window rectangle's own size.
    TRect PreviewRect;
};

TPreviewGeometry PreviewGeometryOf(const TRect& hostWindowRect);

}  // namespace preview
