#pragma once
// The host's preview window as the preview loop sees it. One implementation
// per platform (platform/win32, platform/x11); the tests use a fake.
#include <stdexcept>

#include "preview/PreviewGeometry.h"

namespace preview {

class PreviewHost {
public:
    virtual ~PreviewHost() = default;
    // The handle names an existing window.
    virtual bool IsAlive() = 0;
    // The host window is shown.
    virtual bool IsVisible() = 0;
    // The host window's rectangle (frame included), in screen coordinates.
    virtual TRect WindowRect() = 0;
    // Creates our child window of the host at (0, 0) with the host's client
    // size; false when it cannot be made.
    virtual bool CreateChild() = 0;
    // Our child still exists (the host ends a preview by destroying it).
    virtual bool ChildAlive() = 0;
    // Stretches the whole picture into rect of our child window (right and
    // bottom exclusive); what lies beyond the child is cut off. Throws
    // EInvalidOperation when there is nothing to draw on.
    virtual void Draw(const TRect& rect) = 0;
    // Lets about this many milliseconds pass while handling this thread's
    // messages (and the events of our child), painting what the system asks
    // to be painted again where the host can; may return early once the host
    // is hidden or gone or our child is destroyed. True when part of our
    // child was uncovered and the loop must draw it again.
    virtual bool Wait(int milliseconds) = 0;
};

// Raised when a drawing surface cannot be had, e.g. with "Canvas does not
// allow drawing".
class EInvalidOperation : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace preview
