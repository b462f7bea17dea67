#pragma once
#include <stdexcept>

namespace render {

// A mistake on the command line or an output that cannot be written: the
// program prints the message on one line and exits with code 2.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace render
