#include "platform/x11/WindowManagerHints.h"

namespace forms::x11 {

WindowManagerHints HintsFor(const TFormDesc& desc) {
    WindowManagerHints h;
    // A borderless form gets no decorations and leaves the functions alone.
    h.motif.flags = kMwmDecorations;
    if (desc.borderStyle != TBorderStyle::bsNone) {
        const bool sizeable = desc.borderStyle == TBorderStyle::bsSizeable;
        const TBorderIcons& icons = desc.borderIcons;
        h.motif.flags |= kMwmFunctions;
        h.motif.functions = kFuncMove | (icons.systemMenu ? kFuncClose : 0) | (icons.minimize ? kFuncMinimize : 0) |
                            (sizeable ? kFuncResize | (icons.maximize ? kFuncMaximize : 0) : 0);
        h.motif.decorations = kDecorBorder | kDecorTitle | (icons.systemMenu ? kDecorMenu : 0) |
                              (icons.minimize ? kDecorMinimize : 0) |
                              (sizeable ? kDecorResize | (icons.maximize ? kDecorMaximize : 0) : 0);
    }

    // The initial state a window manager gives the window: a maximised
    // borderless form covers its monitor in the full-screen state. It is
    // raised when shown, and not kept above other windows afterwards.
    const bool maximised = desc.windowState == TWindowState::wsMaximized;
    if (maximised && desc.borderStyle == TBorderStyle::bsNone)
        h.states.push_back("_NET_WM_STATE_FULLSCREEN");
    else if (maximised)
        h.states = {"_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ"};
    if (desc.formStyle == TFormStyle::fsStayOnTop) h.states.push_back("_NET_WM_STATE_ABOVE");
    return h;
}

}  // namespace forms::x11
