#pragma once
// What each platform's entry provides to start-up.
#include <cstddef>
#include <string>

#include "main/Environment.h"
#include "main/Startup.h"

// The program file's full path.
std::string ProgramPath();

// The memory the machine has free for a program now, in bytes (what it can
// have without taking it from others); 0 when the system does not say.
std::size_t FreeMemory();

// Takes the single-instance guard of the saver (held until the process ends).
TGuardResult TakeSaverGuard(const std::string& display);

// Call inside a catch: reports the error being handled (a message box on
// Windows, standard error on Linux) and returns the exit code, 1.
int ReportUnhandledError();

// The modes of the real program: its forms and its hack, with what start-up
// read of the environment and the whole command line (for hack mode). The
// entry adds its platform's backends.
TStartupModes ProgramModes(const TProgramEnvironment& environment, int argc, char** argv);
