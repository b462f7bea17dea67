#include "preview/PreviewLoop.h"

namespace preview {

int RunPreviewLoop(PreviewHost& host) {
    // Waiting for the host to show its window. A handle that names no window
    // (or one destroyed before it was shown) would never become visible.
    for (;;) {
        if (!host.IsAlive()) return 0;
        if (host.IsVisible()) break;
        host.Wait(kPreviewPollMilliseconds);
    }

    // The size is read once; a later resize of the host window is not followed.
    const TPreviewGeometry geometry = PreviewGeometryOf(host.WindowRect());
    if (!host.CreateChild()) return 0;

    // The picture does not change: it is drawn once, and again only when
    // part of it was uncovered. Checked before every draw.
    bool paint = true;
    while (host.IsAlive() && host.IsVisible() && host.ChildAlive()) {
        if (paint) host.Draw(geometry.PreviewRect);
        paint = host.Wait(kPreviewPollMilliseconds);
    }
    return 0;
}

}  // namespace preview
