#pragma once
// The display's resolution. The program works in physical pixels on every
// monitor (per-monitor v2 DPI awareness), so the frame is drawn sharp and
// covers the whole screen on a scaled display. Forms are laid out for the
// dialog font's text height at 96 pixels per inch (13 pixels); on this
// display that height may differ, and the form's positions, sizes and fonts
// follow the ratio before its OnCreate runs.
#include "platform/form.h"

namespace forms::win32 {

// The manifest asks for the awareness too; this call covers a program
// started without it and is harmless when the manifest already applied.
void EnablePerMonitorDpiAwareness();

// The height of a line of the form's font on the primary display.
int DialogTextHeight(const TFormDesc& desc);

// The description laid out for this display.
TFormDesc ScaledForDisplay(const TFormDesc& desc);

}  // namespace forms::win32
