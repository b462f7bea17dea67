// The Windows program's entry: the raw command line, split as the run time does.
#include <windows.h>

#include "main/CommandLine.h"
#include "main/Platform.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    try {
        const std::vector<std::string> items = SplitCommandLine(GetCommandLineA());
        return RunStartup(ParamStr(items, 1), ParamStr(items, 2), ProgramModes());
    } catch (...) {
        return ReportUnhandledError();
    }
}
