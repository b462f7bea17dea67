#pragma once
// A 24-bit picture in memory: rows from the top, each pixel three bytes in the
// order blue, green, red, rows packed without padding.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace resources {

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> bgr;  // height rows of 3 * width bytes, top row first

    Picture() = default;
    Picture(int w, int h) : width(w), height(h), bgr(static_cast<std::size_t>(w) * h * 3) {}

    std::size_t RowBytes() const { return static_cast<std::size_t>(width) * 3; }
    const std::uint8_t* Row(int row) const { return bgr.data() + row * RowBytes(); }
    std::uint8_t* Row(int row) { return bgr.data() + row * RowBytes(); }
    const std::uint8_t* Pixel(int column, int row) const { return Row(row) + 3 * column; }
};

}  // namespace resources
