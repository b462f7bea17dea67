#pragma once
// veltrane --add-to-xscreensaver: lists Veltrane among the hacks of
// XScreenSaver for the user who runs it, in ~/.xscreensaver, and says what
// it did. Only that file (and its backup beside it) is written, and only
// when it is the user's own.

// Returns the exit code: 0 when the entry is there now, 1 when nothing
// could be done (the reason is on stderr).
int AddToXScreenSaver();
