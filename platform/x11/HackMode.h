#pragma once
// Running as a hack under an XScreenSaver daemon: -root, -window-id ID or the
// XSCREENSAVER_WINDOW environment variable name the window to draw into.
namespace forms::x11 {

// True when the command line or the environment asks for hack mode.
bool HackModeRequested(int argc, char** argv);
// Draws frames into that window until SIGTERM; returns the exit code.
int RunHack(int argc, char** argv);

}  // namespace forms::x11
