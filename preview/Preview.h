#pragma once
// The preview mode: the embedded picture stretched over the host's preview
// window until the host hides or destroys it. Ends the process's work; the
// return value is the exit code.
#include <cstdint>

#include "platform/form.h"

int RunPreviewMode(forms::TApplication& application, std::int32_t hostWindow);
