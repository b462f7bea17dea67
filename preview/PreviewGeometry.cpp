/*
 * Turns window edges into sizes one larger than their distance: left 10 and right 162 give
 * PreviewWidth 153 and a PreviewRect.right of 152.
 */
#include "preview/PreviewGeometry.h"

namespace preview {

TPreviewGeometry PreviewGeometryOf(const TRect& hostWindowRect) {
    TPreviewGeometry g;
    g.PreviewWidth = hostWindowRect.right - hostWindowRect.left + 1;
    g.PreviewHeight = hostWindowRect.bottom - hostWindowRect.top + 1;
    g.PreviewRect = TRect{0, 0, g.PreviewWidth - 1, g.PreviewHeight - 1};
    return g;
}

}  // namespace preview
