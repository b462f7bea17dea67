#pragma once
// Where the preview draws: sizes taken from the host window's rectangle.
#include <cstdint>

namespace preview {

// Right and bottom edges are exclusive, as in a window rectangle.
struct TRect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;

    friend bool operator==(const TRect& a, const TRect& b) {
        return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
    }
};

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
