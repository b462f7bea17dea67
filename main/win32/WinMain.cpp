// The Windows program's entry: the raw command line, split as the run time does.
#include <windows.h>

#include <cstdlib>
#include <iostream>

#include "main/CommandLine.h"
#include "main/Platform.h"
#include "platform/win32/Win32Backend.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    try {
        TProgramEnvironment environment = ReadProgramEnvironment(std::getenv, std::cerr, FreeMemory());
        environment.backend.clear();  // Windows has one backend
        ApplyEnginePath(environment, std::cerr);
        TStartupModes modes = ProgramModes(environment, 0, nullptr);
        modes.backends = {&forms::win32::Backend()};
        const std::vector<std::string> items = SplitCommandLine(GetCommandLineA());
        return RunStartup(ParamStr(items, 1), ParamStr(items, 2), modes);
    } catch (...) {
        return ReportUnhandledError();
    }
}
