#pragma once
// Memory the engine needs and cannot have: a std::bad_alloc that says what
// could not be had, at which size ("not enough memory for a 3840x2160 escape
// map"), so that a program can tell it in one line and end.
#include <new>
#include <stdexcept>
#include <string>

namespace engine {

class OutOfMemory : public std::bad_alloc {
public:
    explicit OutOfMemory(const std::string& message) : message_(message) {}
    const char* what() const noexcept override { return message_.what(); }

private:
    std::runtime_error message_;  // copied without throwing
};

}  // namespace engine
