// The Linux program's entry: the arguments as given; --help and --version
// first; hack mode is asked for by the whole command line and the environment.
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <new>
#include <typeinfo>

#include "main/Platform.h"
#include "main/linux/ProgramInfo.h"
#include "platform/x11/X11Backend.h"
#ifdef VELTRANE_WAYLAND
#include "platform/wayland/WaylandBackend.h"
#endif

int main(int argc, char** argv) {
    if (const int code = AnswerInfoRequest(argc, argv); code >= 0) return code;
    try {
        const TProgramEnvironment environment = ReadProgramEnvironment(std::getenv, std::cerr, FreeMemory());
        ApplyEnginePath(environment, std::cerr);
        TStartupModes modes = ProgramModes(environment, argc, argv);
        // The saver on Wayland where a compositor answers; X11 serves the rest
        // (on a Wayland session through XWayland).
#ifdef VELTRANE_WAYLAND
        modes.backends = {&forms::wayland::Backend(), &forms::x11::Backend()};
#else
        modes.backends = {&forms::x11::Backend()};
#endif
        return RunStartup(argc > 1 ? argv[1] : "", argc > 2 ? argv[2] : "", modes);
    } catch (const std::bad_alloc& e) {
        // Memory a frame needs (hack mode): what could not be had, in one line.
        std::fprintf(stderr, "veltrane: %s\n", typeid(e) == typeid(std::bad_alloc) ? "not enough memory" : e.what());
        return 1;
    } catch (...) {
        return ReportUnhandledError();
    }
}
