#pragma once
// The integer syntax written out again from its rules, independently of the
// program's conversion: leading blanks (code 32 only), at most one sign, then
// decimal digits in the 32-bit signed range, or a hexadecimal number after
// "$", "X" or "0X" (digits 0-9 and A-F; at most eight significant digits, a
// 32-bit pattern, negated after "-"). Nothing may follow the digits.
#include <cstdint>
#include <optional>
#include <string>

namespace model {

inline std::optional<std::int32_t> Integer(const std::string& text) {
    std::size_t i = text.find_first_not_of(' ');
    if (i == std::string::npos) return std::nullopt;
    bool negative = false;
    if (text[i] == '+' || text[i] == '-') negative = text[i++] == '-';
    const std::string rest = text.substr(i);
    std::string digits;
    bool hex = false;
    if (rest.rfind("$", 0) == 0 || rest.rfind("X", 0) == 0) hex = true, digits = rest.substr(1);
    else if (rest.rfind("0X", 0) == 0) hex = true, digits = rest.substr(2);
    else digits = rest;
    if (digits.empty()) return std::nullopt;
    const std::string allowed = hex ? "0123456789ABCDEF" : "0123456789";
    if (digits.find_first_not_of(allowed) != std::string::npos) return std::nullopt;
    const std::size_t firstSignificant = digits.find_first_not_of('0');
    const std::string significant = firstSignificant == std::string::npos ? "" : digits.substr(firstSignificant);
    if (hex) {
        if (significant.size() > 8) return std::nullopt;
        std::uint32_t pattern = 0;
        for (char c : significant) pattern = pattern * 16 + static_cast<std::uint32_t>(allowed.find(c));
        if (negative) pattern = 0u - pattern;
        return static_cast<std::int32_t>(pattern);
    }
    if (significant.size() > 10) return std::nullopt;
    std::int64_t magnitude = 0;
    for (char c : significant) magnitude = magnitude * 10 + (c - '0');
    const std::int64_t value = negative ? -magnitude : magnitude;
    if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
    return static_cast<std::int32_t>(value);
}

// Only the letters a to z change.
inline std::string Upper(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

}  // namespace model
