// The Linux program's entry: the arguments as given; hack mode first.
#include "main/Platform.h"
#include "platform/x11/HackMode.h"

int main(int argc, char** argv) {
    try {
        if (vcl::x11::HackModeRequested(argc, argv)) return vcl::x11::RunHack(argc, argv);
        return RunStartup(argc > 1 ? argv[1] : "", argc > 2 ? argv[2] : "", ProgramRoads());
    } catch (...) {
        return ReportUnhandledError();
    }
}
