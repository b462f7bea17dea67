#pragma once
// Converting the engine's 24-bit pictures (blue, green, red bytes, rows from
// the top) into the pixel layout of an X image. No Xlib here, so the
// conversion is tested and measured without a server.
#include <cstddef>
#include <cstdint>

namespace forms::x11 {

struct PixelLayout {
    int bitsPerPixel = 32;  // 8, 16, 24 or 32
    std::uint32_t redMask = 0xFF0000;
    std::uint32_t greenMask = 0x00FF00;
    std::uint32_t blueMask = 0x0000FF;
    bool msbFirst = false;  // byte order of a pixel in memory

    // The common case of a 24- or 32-bit true-colour server on a
    // little-endian machine: each pixel is the bytes blue, green, red, pad.
    bool IsBgrx32() const;
};

// The pixel value of (r, g, b) in this layout: each 8-bit channel scaled to
// the width of its mask.
std::uint32_t PixelValue(const PixelLayout& layout, std::uint8_t r, std::uint8_t g, std::uint8_t b);

// Converts width x height pixels from 24-bit BGR rows to rows in `layout`.
void ConvertBgrRows(const std::uint8_t* src, std::ptrdiff_t srcStride, std::uint8_t* dst, std::ptrdiff_t dstStride,
                    int width, int height, const PixelLayout& layout);

}  // namespace forms::x11
