#pragma once
// --help and --version: answered before anything starts, so that they work
// without a display and never start the saver.
#include <string>

enum class InfoRequest { None, Help, Version, AddToXScreenSaver };

// --help, -help or -h (as XScreenSaver hacks spell it), --version or
// -version, --add-to-xscreensaver, anywhere on the command line; the first
// one found wins.
InfoRequest FindInfoRequest(int argc, const char* const* argv);

// What --help prints: the modes and the hack switches.
std::string UsageText();

// What --version prints, e.g. "veltrane 1.0.0".
std::string VersionText();

// Prints the text asked for (or lists Veltrane in XScreenSaver) and returns
// the exit code, or returns -1 when nothing was asked.
int AnswerInfoRequest(int argc, const char* const* argv);
