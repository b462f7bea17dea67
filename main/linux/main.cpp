// The Linux program's entry: the arguments as given; --help and --version
// first, then hack mode.
#include "main/Platform.h"
#include "main/linux/ProgramInfo.h"
#include "platform/x11/HackMode.h"

int main(int argc, char** argv) {
    if (const int code = AnswerInfoRequest(argc, argv); code >= 0) return code;
    try {
        if (forms::x11::HackModeRequested(argc, argv)) return forms::x11::RunHack(argc, argv);
        return RunStartup(argc > 1 ? argv[1] : "", argc > 2 ? argv[2] : "", ProgramModes());
    } catch (...) {
        return ReportUnhandledError();
    }
}
