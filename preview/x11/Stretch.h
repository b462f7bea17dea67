#pragma once
// The picture stretched to a size with whole rows and columns dropped or
// repeated, no smoothing: destination column x shows source column
// floor(x * sourceWidth / width), and the same for rows, so the first row
// and column are always kept and a picture at its own size is unchanged.
#include <cstdint>
#include <vector>

#include "resources/Picture.h"

namespace preview::x11 {

// Rows from the top, blue, green, red, packed (3 * width bytes a row).
std::vector<std::uint8_t> StretchNearest(const resources::Picture& picture, int width, int height);

}  // namespace preview::x11
