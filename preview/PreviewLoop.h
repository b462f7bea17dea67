#pragma once
// The preview's course, the same on every platform: wait until the host
// window is shown, take its size once, make our child window, then draw the
// picture into it again and again until the host window is hidden or gone or
// our child is destroyed. Between checks it waits kPreviewPollMilliseconds,
// handling messages, so that it costs next to nothing while it runs.
#include "preview/PreviewHost.h"

namespace preview {

constexpr int kPreviewPollMilliseconds = 20;

// Returns the exit code: 0, however the preview ends. A handle that names no
// window ends it at once. Errors of the host (EInvalidOperation) pass through.
int RunPreviewLoop(PreviewHost& host);

}  // namespace preview
