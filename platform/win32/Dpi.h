#pragma once
// The program works in physical pixels on every monitor (per-monitor v2 DPI
// awareness), so the frame is drawn sharp and covers the whole screen on a
// scaled display. The manifest says so too; this call covers a program
// started without it and is harmless when the manifest already applied.
namespace forms::win32 {

void EnablePerMonitorDpiAwareness();

}  // namespace forms::win32
