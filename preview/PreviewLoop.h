#pragma once
// The preview's course, the same on every platform: wait until the host
// window is shown, take its size once, make our child window, draw the
// picture into it once, then only draw again where the system asks for it,
// until the host window is hidden or gone or our child is destroyed. Between
// checks it waits kPreviewPollMilliseconds, handling messages, so that it
// costs next to nothing while it runs.
#include "preview/PreviewHost.h"

namespace preview {

constexpr int kPreviewPollMilliseconds = 100;

// Returns the exit code: 0, however the preview ends. A handle that names no
// window ends it at once. Errors of the host (EInvalidOperation) pass through.
int RunPreviewLoop(PreviewHost& host);

}  // namespace preview
