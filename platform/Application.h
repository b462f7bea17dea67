#pragma once
// The platform's application object (one per process).
#include <memory>

#include "platform/form.h"

namespace forms {

std::unique_ptr<TApplication> NewApplication();

}  // namespace forms
