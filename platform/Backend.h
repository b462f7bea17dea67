#pragma once
// One backend: everything a window system supplies to the program, declared
// here once. A new backend starts from this header: it derives from TBackend
// and the classes named below, and the compiler tells what it has not yet
// supplied. The rest of the program reaches the window system only through
// a TBackend, chosen at run time from those the program holds
// (ChooseBackend).
//
// What a backend supplies, by area:
// - the application and its forms: TApplication and TSystem (form.h) make a
//   form from its description, with its components (TTimer, TLabel, TImage,
//   TCheckBox, buttons), bind its handlers through the form core every form
//   shares (TFormCore, FormCore.h; TCoreForm for the forwarding) and run the
//   loop that drives them;
// - the picture's storage and put: a TPicture (Picture.h) on the backend's
//   memory, shown by the form's TCanvas (Draw, DrawParts);
// - timers: TTimer (form.h), ticking in the backend's loop;
// - the monitors and their covers: a full-screen form
//   (CoversOtherMonitors) keeps a TOtherMonitors (Monitors.h) of TMonitorCover
//   over the monitors MonitorsToCover names;
// - display state and rest: what can be seen of a form's window, reported to
//   its TFormCore (Report, Rest.h), which fires OnRest and OnWake;
// - the settings store: TSettingsStore (Settings.h) where the system keeps
//   the user's settings;
// - and the parts a backend may lack, each null (or false) until it has it:
//   the preview in a host window (TPreviewPart), hack mode (THackPart) and
//   the setup dialog (SetupDialog).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Settings.h"
#include "platform/form.h"
#include "preview/PreviewHost.h"

namespace forms {

class THackClass;

// The preview: the embedded picture stretched over a window of the system's
// screen-saver settings until the window is hidden or gone
// (preview::RunPreviewLoop).
class TPreviewPart {
public:
    virtual ~TPreviewPart() = default;
    // The host window the system names by `hostWindow`; null when the
    // number names no window (nothing to wait for).
    virtual std::unique_ptr<preview::PreviewHost> OpenHost(std::int32_t hostWindow) = 0;
};

// Hack mode, where the system has screen-saver daemons that run programs in
// a window of their own (Hack.h).
class THackPart {
public:
    virtual ~THackPart() = default;
    // True when the command line or the environment names a window to draw into.
    virtual bool Requested(int argc, char** argv) = 0;
    // Draws the hack's frames into that window until the window is gone
    // (returns 0) or an error (a line on stderr, returns 1); the daemon's
    // ending signals end the program by that signal, as the daemon expects.
    virtual int Run(THackClass& hack, int argc, char** argv) = 0;
};

class TBackend {
public:
    virtual ~TBackend() = default;
    // Its name, as VELTRANE_BACKEND gives it: "win32", "x11", ...
    virtual const char* Name() const = 0;
    // Whether it can serve the saver in this session now (a compositor that
    // answers, ...). Asked only when the program chooses on its own: the
    // last backend it holds serves without being asked, and tells what is
    // missing itself.
    virtual bool Answers() { return true; }
    // The display it shows on, as the user names it (":0", "wayland-1"); one
    // saver runs on each. Empty where the system has one per session.
    virtual std::string DisplayName() const { return {}; }

    // The one application of the process.
    virtual std::unique_ptr<TApplication> NewApplication() = 0;
    // The user's settings, where this system keeps them.
    virtual TSettingsStore& Settings() = 0;

    // The optional parts.
    virtual TPreviewPart* Preview() { return nullptr; }
    virtual THackPart* Hack() { return nullptr; }
    // Forms of labels, images, check boxes and buttons: the setup dialog.
    virtual bool SetupDialog() const { return false; }
};

// What a run mode needs of its backend.
enum class TPart { Saver, SetupDialog, Preview, Hack };

// The backend for `part` among `backends` (in the program's order of
// preference): the one `requested` names (VELTRANE_BACKEND) when it is not
// empty; else for the saver the first that answers, or the last one; for the
// other parts the first that has the part. Throws std::runtime_error with one
// line for the user: a name that names no backend (with the names there are),
// or a backend that lacks the part.
TBackend& ChooseBackend(const std::vector<TBackend*>& backends, const std::string& requested, TPart part);

// True when a part is there.
bool Has(TBackend& backend, TPart part);

}  // namespace forms
