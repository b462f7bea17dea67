/*
 * Turns rows of blue, green, red bytes into pixels of a layout given by masks, pixel size and byte
 * order. ConvertBgrRows takes a whole-row shortcut for the common 32-bit layout; otherwise it
 * builds each value with PixelValue and writes it out byte by byte.
 */
#include "platform/x11/PixelLayout.h"

#include "platform/PixelRows.h"

namespace forms::x11 {

namespace {

// Position of the lowest set bit: 8 for 0x00FF00. A zero mask gives 0 instead of looping forever.
int ShiftOf(std::uint32_t mask) {
    int s = 0;
    while (mask && !(mask & 1)) {
        mask >>= 1;
        ++s;
    }
    return s;
}

// Counts the unbroken run of ones from the lowest set bit: 0xF800 shifts down to 0x1F, which gives
// 5.
int WidthOf(std::uint32_t mask) {
    mask >>= ShiftOf(mask);
    int w = 0;
    while (mask & 1) {
        mask >>= 1;
        ++w;
    }
    return w;
}

std::uint32_t Channel(std::uint8_t value, std::uint32_t mask) {
    const int width = WidthOf(mask);
    if (width == 0) return 0;
    // Narrow channels drop low bits, wide ones get zeros: 255 becomes 31 in 5 bits and 1020 in 10.
    const std::uint32_t v = width >= 8 ? std::uint32_t{value} << (width - 8) : std::uint32_t{value} >> (8 - width);
    return (v << ShiftOf(mask)) & mask;
}

void StorePixel(std::uint8_t* p, int bytes, std::uint32_t v, bool msbFirst) {
    for (int k = 0; k < bytes; ++k) {
        // For 0x112233 in three bytes, msbFirst stores 11 22 33, otherwise 33 22 11.
        const int shift = msbFirst ? 8 * (bytes - 1 - k) : 8 * k;
        p[k] = static_cast<std::uint8_t>(v >> shift);
    }
}

}  // namespace

bool PixelLayout::IsBgrx32() const {
    return bitsPerPixel == 32 && !msbFirst && redMask == 0xFF0000 && greenMask == 0x00FF00 && blueMask == 0x0000FF;
}

std::uint32_t PixelValue(const PixelLayout& layout, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return Channel(r, layout.redMask) | Channel(g, layout.greenMask) | Channel(b, layout.blueMask);
}

void ConvertBgrRows(const std::uint8_t* src, std::ptrdiff_t srcStride, std::uint8_t* dst, std::ptrdiff_t dstStride,
                    int width, int height, const PixelLayout& layout) {
    if (layout.IsBgrx32()) {
        for (int i = 0; i < height; ++i)
            BgrRowToBgrx(src + i * srcStride, dst + i * dstStride, width);
        return;
    }
    const int bytes = layout.bitsPerPixel / 8;
    for (int i = 0; i < height; ++i) {
        const std::uint8_t* s = src + i * srcStride;
        std::uint8_t* d = dst + i * dstStride;
        for (int j = 0; j < width; ++j)
            StorePixel(d + j * bytes, bytes, PixelValue(layout, s[3 * j + 2], s[3 * j + 1], s[3 * j]), layout.msbFirst);
    }
}

}  // namespace forms::x11
