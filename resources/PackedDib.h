#pragma once
// The packed device-independent bitmap: a 40-byte header followed by the
// pixel rows, bottom row first, each row padded to a multiple of four bytes,
// 24 bits per pixel, no colour table. This is how a bitmap resource holds the
// picture, and how the checked-in MINIBMP.dib is stored.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "resources/Picture.h"

namespace resources {

constexpr std::size_t kDibHeaderSize = 40;
constexpr std::int32_t kPixelsPerMetre = 3780;  // 96 dots per inch

// The header and bottom-up rows of picture.
std::vector<std::uint8_t> EncodePackedDib(const Picture& picture);

// The picture held by a packed 24-bit DIB (either row order). Throws
// std::runtime_error for anything else: another header, depth or
// compression, a colour table, or too few bytes.
Picture DecodePackedDib(const std::uint8_t* bytes, std::size_t size);

}  // namespace resources
