#pragma once
// Everything a backend (platform/win32, platform/x11) supplies: a new
// backend starts here. The rest of the program reaches the window system
// only through these entries.
#include <cstdint>
#include <memory>

#include "platform/form.h"

namespace forms {

class THackClass;

// Forms: TForm, TCanvas, TTimer, TLabel, TImage, TCheckBox and push
// buttons with the dialog keys (form.h), built by
// TApplication::CreateForm from a TFormDesc with the handlers bound by name
// through FormCore.h; the bitmap is a TPicture (Picture.h) on the backend's
// memory, and TCanvas::Draw is its put to the screen.

// Application: the one TApplication of the process, with its TSystem
// (screen size, pictures, pointer, shell) and the message loop in Run.
std::unique_ptr<TApplication> NewApplication();

// Preview mode: the embedded picture stretched over the host's window
// `hostWindow` (the system's number for it) until the host hides or destroys
// it, through preview::RunPreviewLoop; returns the exit code.
int RunPreviewMode(TApplication& application, std::int32_t hostWindow);

// Hack mode, only where the platform has a screen-saver daemon (X11): true
// when the command line or the environment names a window to draw into.
bool HackModeRequested(int argc, char** argv);
// Draws the hack's frames (Hack.h) into that window until the window is
// gone (returns 0) or an X error (a line on stderr, returns 1); SIGTERM,
// SIGINT and SIGHUP end the program by that signal, as the daemon expects.
int RunHackMode(THackClass& hack, int argc, char** argv);

// Settings: LoadSaverSettings and StoreSaverSettings (Settings.h), the
// user's settings where the platform keeps them, written atomically (the
// registry; a file of the text Settings.h reads and writes).

// Monitors: a form that CoversOtherMonitors (Monitors.h) puts a black cover
// of the backend's own, a TOtherMonitors, on every monitor MonitorsToCover
// names, and makes it again when the monitors change.

}  // namespace forms
