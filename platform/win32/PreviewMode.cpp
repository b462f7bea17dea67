// The preview mode on Windows: the host's window from its number, our child
// window inside it, MINIBMP from our own module.
#include "platform/Backend.h"
#include "preview/PreviewLoop.h"
#include "platform/win32/PreviewHost.h"

int forms::RunPreviewMode(TApplication&, std::int32_t hostWindow) {
    using namespace forms::win32;
    HWND host = HostWindowFromNumber(hostWindow);
    if (!IsWindow(host)) return 0;  // names no window: nothing to wait for
    Win32PreviewHost previewHost(host, LoadMiniPicture(GetModuleHandleW(nullptr)));
    return preview::RunPreviewLoop(previewHost);
}
