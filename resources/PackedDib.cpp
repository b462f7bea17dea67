/*
 * Converts between a Picture, whose rows are packed from the top, and a packed DIB, whose rows are
 * padded and normally stored from the bottom. Both directions go through the byte helpers for the
 * header fields and through PaddedRowBytes for the row distance, so they agree on the layout.
 * Decoding checks the header and the length before it allocates or copies pixels.
 */
#include "resources/PackedDib.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "base/RowLayout.h"

namespace resources {

namespace {

// Rows padded to whole four-byte words, as the engine pads its pictures.
std::size_t PaddedRowBytes(int width) { return static_cast<std::size_t>(base::PaddedStride(width)); }

// The low byte goes first whatever the machine's own byte order: 24 is stored as 24, 0. The caller
// must have sized out already, since nothing is appended.
void Put16(std::vector<std::uint8_t>& out, std::size_t at, std::uint16_t v) {
    out[at] = static_cast<std::uint8_t>(v);
    out[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

void Put32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t v) {
    for (int k = 0; k < 4; ++k) out[at + k] = static_cast<std::uint8_t>(v >> (8 * k));
}

std::uint16_t Get16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }

std::uint32_t Get32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

[[noreturn]] void Reject(const std::string& why) { throw std::runtime_error("not a packed 24-bit bitmap: " + why); }

}  // namespace

std::vector<std::uint8_t> EncodePackedDib(const Picture& picture) {
    const std::size_t stride = PaddedRowBytes(picture.width);
    const std::size_t imageSize = stride * picture.height;
    // The zero fill also supplies the row padding and the header fields not written below. For 152
    // by 112 pixels a row is 456 bytes with no padding, so the whole is 40 + 456 * 112 = 51112
    // bytes.
    std::vector<std::uint8_t> out(kDibHeaderSize + imageSize, 0);
    Put32(out, 0, kDibHeaderSize);
    Put32(out, 4, static_cast<std::uint32_t>(picture.width));
    Put32(out, 8, static_cast<std::uint32_t>(picture.height));  // positive: bottom row first
    Put16(out, 12, 1);                                           // planes
    Put16(out, 14, 24);                                          // bits per pixel
    Put32(out, 16, 0);                                           // no compression
    Put32(out, 20, static_cast<std::uint32_t>(imageSize));
    Put32(out, 24, kPixelsPerMetre);
    Put32(out, 28, kPixelsPerMetre);
    // Colours used and important colours stay 0: no colour table.
    for (int r = 0; r < picture.height; ++r) {
        const std::uint8_t* src = picture.Row(picture.height - 1 - r);
        std::copy(src, src + picture.RowBytes(), out.begin() + kDibHeaderSize + r * stride);
    }
    return out;
}

Picture DecodePackedDib(const std::uint8_t* bytes, std::size_t size) {
    // Must come first, because the checks after it read header fields up to offset 35.
    if (size < kDibHeaderSize) Reject("shorter than its header");
    if (Get32(bytes) != kDibHeaderSize) Reject("header size " + std::to_string(Get32(bytes)));
    const auto width = static_cast<std::int32_t>(Get32(bytes + 4));
    const auto height = static_cast<std::int32_t>(Get32(bytes + 8));
    if (Get16(bytes + 12) != 1 || Get16(bytes + 14) != 24) Reject("planes or depth");
    if (Get32(bytes + 16) != 0) Reject("compressed");
    if (Get32(bytes + 32) != 0) Reject("colour table");
    // Keep the sizes sane before any arithmetic on them.
    if (width <= 0 || width > 0x4000 || height == 0 || height < -0x4000 || height > 0x4000) Reject("size");
    // The range check above has already refused the most negative 32-bit height, whose absolute
    // value an int cannot hold.
    const int rows = std::abs(height);
    const std::size_t stride = PaddedRowBytes(width);
    // Bytes beyond the last row are accepted and ignored. The image size stored at offset 20 is
    // not consulted; the length needed comes from width and height alone.
    if (size < kDibHeaderSize + stride * rows) Reject("pixel rows cut short");

    Picture picture(width, rows);
    for (int r = 0; r < rows; ++r) {
        // A positive height stores the bottom row first.
        const int stored = height > 0 ? rows - 1 - r : r;
        // With 3 rows and a positive height, r = 0 reads stored row 2. The step is the padded
        // stride, but only RowBytes() are copied, which drops the padding.
        const std::uint8_t* src = bytes + kDibHeaderSize + stored * stride;
        std::copy(src, src + picture.RowBytes(), picture.Row(r));
    }
    return picture;
}

}  // namespace resources
