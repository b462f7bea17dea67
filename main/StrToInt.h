#pragma once
// Text to a 32-bit signed integer, with the run time's syntax and error.
#include <cstdint>
#include <stdexcept>
#include <string>

// A text that is not a valid number.
class EConvertError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Leading blanks (code 32 only), at most one sign, then decimal digits in the
// 32-bit signed range, or hexadecimal digits after "$", "X" or "0X" (up to
// eight significant ones, a 32-bit pattern, negated after "-"). Nothing may
// follow the digits. Anything else raises EConvertError with
// "'<text>' is not a valid integer value".
std::int32_t StrToInt(const std::string& text);

// The same syntax; false instead of the error.
bool TryStrToInt(const std::string& text, std::int32_t& value);
