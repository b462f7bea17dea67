#pragma once
// Hack mode on X11: drawing into a window of a screen-saver daemon (Hack.h).
#include "platform/Hack.h"

namespace forms::x11 {

// True when the command line or XSCREENSAVER_WINDOW names a window to draw into.
bool HackModeRequested(int argc, char** argv);
// Draws the hack's frames into that window until the window is gone (returns
// 0) or an X error (a line on stderr, returns 1); SIGTERM, SIGINT and SIGHUP
// end the program by that signal, as the daemon expects.
int RunHackMode(THackClass& hack, int argc, char** argv);

}  // namespace forms::x11
