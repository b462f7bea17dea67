#pragma once
// How a picture's pixels lie in memory, row by row from the top: in the usual
// 24-bit form three bytes a pixel (blue, green, red); in the 32-bit form a
// fourth byte, always 0, as most screens keep their pixels. Rows are padded
// to a multiple of four bytes.
#include <cstddef>

namespace base {

enum class PixelFormat { Bgr24, Bgrx32 };

constexpr int BytesPerPixel(PixelFormat format) { return format == PixelFormat::Bgrx32 ? 4 : 3; }

// The bytes from one row to the next: a row's pixels, padded to four bytes.
constexpr std::ptrdiff_t PaddedStride(int width, PixelFormat format = PixelFormat::Bgr24) {
    return (static_cast<std::ptrdiff_t>(width) * BytesPerPixel(format) + 3) & ~std::ptrdiff_t{3};
}

}  // namespace base
