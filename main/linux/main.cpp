// The Linux program's entry: the arguments as given; hack mode first.
#include "main/Platform.h"
#include "platform/x11/HackMode.h"

int main(int argc, char** argv) {
    try {
        if (forms::x11::HackModeRequested(argc, argv)) return forms::x11::RunHack(argc, argv);
        return RunStartup(argc > 1 ? argv[1] : "", argc > 2 ? argv[2] : "", ProgramModes());
    } catch (...) {
        return ReportUnhandledError();
    }
}
