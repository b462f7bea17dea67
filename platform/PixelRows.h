#pragma once
// Pictures move between two forms: 24-bit rows (blue, green, red), the form
// handlers write, and 32-bit rows (blue, green, red, unused), the form most
// screens keep. These convert whole rows, for every backend.
#include <cstddef>
#include <cstdint>

namespace forms {

// Rows of 32-bit pixels, top row first; empty when top is null.
struct TPixelRows {
    std::uint8_t* top = nullptr;
    std::ptrdiff_t stride = 0;
    explicit operator bool() const { return top != nullptr; }
};

// width pixels of one row: the 32-bit pixels get a 0 as their fourth byte.
// Reads and writes nothing past the rows' last pixels.
void BgrRowToBgrx(const std::uint8_t* src, std::uint8_t* dst, int width);
void BgrxRowToBgr(const std::uint8_t* src, std::uint8_t* dst, int width);

}  // namespace forms
