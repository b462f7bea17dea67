#pragma once
// The report for an error that nothing caught before the message loop.
#include <cstdint>
#include <exception>
#include <string>

struct TUnhandledError {
    std::string className;  // "EConvertError"
    std::string message;    // "'12AB' is not a valid integer value"
    const void* object = nullptr;  // the thrown object, when it is a std::exception
};

// Class name and message of the exception being handled (call inside a catch).
TUnhandledError DescribeCurrentException();

// "Exception <class> in module <module> at <address>." line break, the
// message, a "." unless it already ends in one, line break. The address is
// relative to the start of the module, eight or more hexadecimal digits.
std::string ErrorReportText(const std::string& className, const std::string& moduleName,
                            std::uintptr_t address, const std::string& message, const char* lineBreak);
