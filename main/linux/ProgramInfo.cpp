#include "main/linux/ProgramInfo.h"

#include <cstdio>

InfoRequest FindInfoRequest(int argc, const char* const* argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-help" || arg == "-h") return InfoRequest::Help;
        if (arg == "--version" || arg == "-version") return InfoRequest::Version;
    }
    return InfoRequest::None;
}

std::string UsageText() {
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
           "\n"
           "  --help             print this and exit\n"
           "  --version          print the version and exit\n"
           "\n"
           "A key, a mouse button or a real pointer movement ends the saver.\n";
}

std::string VersionText() { return std::string("veltrane ") + VELTRANE_VERSION + "\n"; }

int AnswerInfoRequest(int argc, const char* const* argv) {
    const InfoRequest request = FindInfoRequest(argc, argv);
    if (request == InfoRequest::None) return -1;
    const std::string text = request == InfoRequest::Help ? UsageText() : VersionText();
    std::fputs(text.c_str(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
}
