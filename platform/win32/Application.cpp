// Placeholder until this backend's form layer exists.
#include "platform/Application.h"

#include <stdexcept>

namespace vcl {

std::unique_ptr<TApplication> NewApplication() {
    throw std::runtime_error("this platform's form layer is not built yet");
}

}  // namespace vcl
