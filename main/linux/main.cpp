// The Linux program's entry: the arguments as given; --help and --version
// first; hack mode is asked for by the whole command line and the environment.
#include "main/Platform.h"
#include "main/linux/ProgramInfo.h"
#include "platform/Backend.h"
#include "saver/SaverHack.h"

int main(int argc, char** argv) {
    if (const int code = AnswerInfoRequest(argc, argv); code >= 0) return code;
    try {
        TStartupModes modes = ProgramModes();
        modes.hackRequested = [argc, argv] { return forms::HackModeRequested(argc, argv); };
        modes.hackMode = [argc, argv](forms::TApplication&) {
            TSaverHack hack;
            return forms::RunHackMode(hack, argc, argv);
        };
        return RunStartup(argc > 1 ? argv[1] : "", argc > 2 ? argv[2] : "", modes);
    } catch (...) {
        return ReportUnhandledError();
    }
}
