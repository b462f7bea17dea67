#pragma once
// What a form asks of the window manager, from its description alone: the
// decorations and functions of _MOTIF_WM_HINTS and the initial
// _NET_WM_STATE atoms, by name. Pure, so it is tested without a server.
#include <string>
#include <vector>

#include "platform/form.h"

namespace forms::x11 {

// _MOTIF_WM_HINTS as its five 32-bit fields.
struct MotifHints {
    unsigned long flags = 0, functions = 0, decorations = 0;
    long inputMode = 0;
    unsigned long status = 0;
};

constexpr unsigned long kMwmFunctions = 1, kMwmDecorations = 2;
constexpr unsigned long kFuncResize = 2, kFuncMove = 4, kFuncMinimize = 8, kFuncMaximize = 16, kFuncClose = 32;
constexpr unsigned long kDecorBorder = 2, kDecorResize = 4, kDecorTitle = 8, kDecorMenu = 16, kDecorMinimize = 32,
                        kDecorMaximize = 64;

struct WindowManagerHints {
    MotifHints motif;
    std::vector<std::string> states;  // atom names for _NET_WM_STATE; empty: none set
};

WindowManagerHints HintsFor(const TFormDesc& desc);

}  // namespace forms::x11
