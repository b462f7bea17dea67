#pragma once
// The list of hacks in XScreenSaver's settings (the `programs` resource of
// ~/.xscreensaver, or of the system's app-defaults file when the user has
// none), and Veltrane's entry in it. Text in, text out: the files are read
// and written elsewhere.
#include <optional>
#include <string>
#include <vector>

// The entry this program adds, as a hack's command line.
inline constexpr const char* kVeltraneEntry = "veltrane --root";

// The entries of the first `programs` resource in a resource file's text, as
// written (a "-" for a disabled one, a visual such as "GL:", a "label" may
// come first); nothing when the text has no such resource.
std::optional<std::vector<std::string>> ProgramsEntries(const std::string& text);

// True when the entry runs this program (whatever folder, label, visual or
// arguments it has; disabled or not).
bool RunsVeltrane(const std::string& entry);

enum class ProgramsChange {
    AlreadyListed,  // nothing to do
    Added,          // the entry added to the user's own list
    AddedToSystemList,  // the user had no list: the system's, with the entry
};

struct ProgramsEdit {
    ProgramsChange change;
    std::string text;  // the user's file as it is to be written
};

// The user's file (nothing: there is none yet) with Veltrane's entry at the
// end of its programs list; every other line is kept as it is. Where the
// user has no list, it starts from the system's (`systemText`, the
// app-defaults file), so the other hacks stay listed. Nothing when a list
// is needed from the system and it has none.
std::optional<ProgramsEdit> AddVeltrane(const std::optional<std::string>& userText, const std::string& systemText);
