// Placeholder until hack mode exists.
#include "platform/x11/HackMode.h"

namespace vcl::x11 {

bool HackModeRequested(int, char**) { return false; }
int RunHack(int, char**) { return 1; }

}  // namespace vcl::x11
