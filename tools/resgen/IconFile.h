#pragma once
// The icon file format: a directory of images, each a 32-bit DIB with its
// height doubled for the transparency mask that follows the colour rows, or
// for the 256-pixel image a PNG file.
#include <cstdint>
#include <vector>

#include "resources/Picture.h"

namespace resgen {

// An .ico holding every picture as a fully opaque 32-bit image (alpha 255,
// an all-zero mask), in the order given. Sizes up to 255 x 255, and
// 256 x 256, which is stored as PNG.
std::vector<std::uint8_t> EncodeIcon(const std::vector<resources::Picture>& images);

}  // namespace resgen
