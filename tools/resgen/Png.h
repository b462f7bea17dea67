#pragma once
// A picture as a PNG file: 8-bit RGBA, fully opaque, every row filtered by
// its left neighbour. Icons of 256 pixels are stored this way.
#include <cstdint>
#include <vector>

#include "resources/Picture.h"

namespace resgen {

std::vector<std::uint8_t> EncodePng(const resources::Picture& picture);

}  // namespace resgen
