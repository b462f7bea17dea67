/*
 * Answers the switches that only print something or edit the XScreenSaver settings, and tells the
 * caller whether to go on. AnswerInfoRequest asks FindInfoRequest for the first such switch, then
 * hands over to AddToXScreenSaver or prints one of the two texts.
 */
#include "main/linux/ProgramInfo.h"

#include <cstdio>

#include "main/linux/AddToXScreenSaver.h"

InfoRequest FindInfoRequest(int argc, const char* const* argv) {
    // Starts after the program's name. Matches are exact and in lower case, and the order of the
    // arguments decides: "--root --version --help" gives Version.
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-help" || arg == "-h") return InfoRequest::Help;
        if (arg == "--version" || arg == "-version") return InfoRequest::Version;
        if (arg == "--add-to-xscreensaver" || arg == "-add-to-xscreensaver") return InfoRequest::AddToXScreenSaver;
    }
    return InfoRequest::None;
}

std::string UsageText() {
    // One literal built from adjacent pieces. The switches are spelt here by hand, so a change in
    // FindInfoRequest needs the same change here.
    return "Usage: veltrane [MODE]\n"
           "An animated Julia set of z -> z*z + c, drawn full screen.\n"
           "\n"
           "Modes (the first argument; letters in either case, '-' for '/'):\n"
           "  /s                 the saver, full screen; any other switch does the same\n"
           "  /c, or nothing     the setup dialog\n"
           "  /p WINDOW          the picture stretched over WINDOW until it is hidden or gone\n"
           "\n"
           "As an XScreenSaver hack (until SIGTERM):\n"
           "  --root             draw into the root window\n"
           "  --window-id ID     draw into window ID (decimal or 0x hexadecimal)\n"
           "  XSCREENSAVER_WINDOW=ID in the environment does the same as --window-id\n"
           "  (one dash works too: -root, -window-id)\n"
           "  --add-to-xscreensaver\n"
           "                     add 'veltrane --root' to your hacks in ~/.xscreensaver\n"
           "                     (a backup is kept as ~/.xscreensaver.bak)\n"
           "\n"
           "  --help             print this and exit\n"
           "  --version          print the version and exit\n"
           "\n"
           "The saver ends on a key that types a character (not Tab, not Delete,\n"
           "nothing pressed with Alt held; Shift, Ctrl or Alt alone type none), on\n"
           "a press of the left, middle or right mouse button (not the wheel), and\n"
           "on the pointer: its first ten moves never count, the next one marks a\n"
           "place, and it ends once the pointer is 3 pixels or more from there\n"
           "both across and up or down (a move along one axis never ends it).\n";
}

// VELTRANE_VERSION must expand to something a std::string can append, such as a string literal.
std::string VersionText() { return std::string("veltrane ") + VELTRANE_VERSION + "\n"; }

int AnswerInfoRequest(int argc, const char* const* argv) {
    const InfoRequest request = FindInfoRequest(argc, argv);
    // -1 cannot be mistaken for an exit code, as the other paths return 0 or 1.
    if (request == InfoRequest::None) return -1;
    if (request == InfoRequest::AddToXScreenSaver) return AddToXScreenSaver();
    const std::string text = request == InfoRequest::Help ? UsageText() : VersionText();
    std::fputs(text.c_str(), stdout);
    // Output to a file or pipe is buffered, so a full disk may show only at the flush; its result
    // therefore becomes the exit code.
    return std::fflush(stdout) == 0 ? 0 : 1;
}
