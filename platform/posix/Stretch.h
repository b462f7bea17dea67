#pragma once
// The picture stretched to a size with whole rows and columns dropped or
// repeated, no smoothing, by the nearest-pixel rule: destination column x
// shows the source column under its centre, floor((x + 1/2) * sourceWidth /
// width), and the same for rows. A picture at its own size is unchanged, and
// at twice its size every pixel is doubled.
#include <cstdint>
#include <vector>

#include "resources/Picture.h"

namespace forms::posix {

// Rows from the top, blue, green, red, packed (3 * width bytes a row).
std::vector<std::uint8_t> StretchNearest(const resources::Picture& picture, int width, int height);

}  // namespace forms::posix
