// The preview mode on X11: the host's window from its id (an X window id in
// the integer syntax), our child window inside it, MINIBMP from the program.
#include "platform/x11/Connection.h"
#include "platform/Backend.h"
#include "preview/PreviewLoop.h"
#include "platform/x11/PreviewHost.h"

int forms::RunPreviewMode(TApplication&, std::int32_t hostWindow) {
    // Window ids are 32-bit patterns; a negative number names none.
    if (hostWindow <= 0) return 0;
    forms::x11::Connection& c = forms::x11::Connection::Get();
    forms::x11::X11PreviewHost host(c.display(), static_cast<Window>(static_cast<std::uint32_t>(hostWindow)));
    return preview::RunPreviewLoop(host);
}
